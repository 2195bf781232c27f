/** Sums of the figures that the back end has worked out. The page never works out pay itself. */
import type { PayStubDetail, StubAmounts } from '$lib/api/generated/payroll';

export function employeeDeductions(pay: StubAmounts): number {
  return pay.cppCents + pay.cpp2Cents + pay.eiCents + pay.federalTaxCents + pay.provincialTaxCents + pay.extraTaxCents;
}

export function employerCpp(pay: StubAmounts): number {
  return pay.employerCppCents + pay.employerCpp2Cents;
}

export function holdsOrReturns(pay: StubAmounts): boolean {
  return pay.heldCents > 0 || pay.heldReturnedCents > 0;
}

export function heldBefore({ heldBalanceCents, current }: PayStubDetail): number {
  return heldBalanceCents - current.heldCents + current.heldReturnedCents;
}
