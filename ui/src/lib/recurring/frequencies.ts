import type { Frequency } from '$lib/api/generated/recurring';

export const recurringFrequencyLabels: Record<Frequency, string> = {
  weekly: 'Every week',
  biweekly: 'Every 2 weeks',
  monthly: 'Every month',
  quarterly: 'Every 3 months',
  yearly: 'Every year',
};
