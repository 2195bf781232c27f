export type Tone = 'neutral' | 'info' | 'success' | 'warning' | 'danger';

export interface Column {
  label: string;
  /** Right-aligned, over cells of the class "amount". */
  amount?: boolean;
  /** The label is only read out, as over a column of buttons. */
  unlabelled?: boolean;
  /** Explains a short label, as a tooltip. */
  hint?: string;
  width?: string;
  class?: string;
}

/** A false entry is a column that isn't shown: `hasTax && 'Tax'`. */
export type Columns = (string | Column | false)[];

/** What a Picker offers. */
export interface PickerOption<T> {
  value: T;
  label: string;
  /** The heading that it is listed under; options of a group come together. */
  group?: string;
  /** A number that typed digits must start, as an account's. */
  code?: string;
  /** The name that typed words are ranked by, where the label has more before it: an account's without its number. */
  name?: string;
  /** Offered whatever is typed, as "+ Add a new vendor…" is, though only its own words match it. */
  standing?: boolean;
}
