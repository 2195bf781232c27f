/** The books' refusal of a date in the locked period: it stands under the date of whatever would post there. */
export const booksLocked = /^The books are locked through/;
