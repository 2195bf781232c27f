export const businessStructures = [
  {
    key: 'corporation',
    label: 'Corporation',
    hint: 'Incorporated: the name usually ends in Inc., Ltd. or Limited. It files its own T2 tax return.',
  },
  {
    key: 'sole_proprietorship',
    label: 'Sole proprietorship',
    hint: "You own it on your own and haven't incorporated. Its income goes on your personal tax return (T2125).",
  },
  {
    key: 'partnership',
    label: 'Partnership',
    hint: 'Two or more people own it together without incorporating. Each partner reports their share on their own return.',
  },
];

/** A company that hasn't said is treated as a corporation. */
export function isUnincorporated(structure: string | null): boolean {
  return structure === 'sole_proprietorship' || structure === 'partnership';
}
