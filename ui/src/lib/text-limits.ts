/** The most characters that the books keep of a text; the back end refuses longer ones in a sentence that names them. */
export const longestName = 200; // a name or a number
export const longestNote = 4000; // a memo, a description or a note
