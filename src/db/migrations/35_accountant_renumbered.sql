-- In the client's books: an account of an accountant's copy that was brought in under another number, because these
-- books had given its number to another account. The copy and every later file from it keep the copy's number, and
-- the entries on it come into the account it was brought in as.
CREATE TABLE accountant_renumbered (
    copy_id TEXT NOT NULL,
    number TEXT NOT NULL,
    account_id INTEGER NOT NULL UNIQUE REFERENCES accounts (id),
    PRIMARY KEY (copy_id, number)
);
