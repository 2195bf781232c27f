-- An account's balance as of a day is the sum of its months before that day's and of that month's lines up to the day,
-- so that it costs a row a month and a month's lines however long the account has been kept. The books' own triggers
-- keep each month's net debit whoever writes, moves or removes a line.
CREATE TABLE account_months (
    account_id INTEGER NOT NULL REFERENCES accounts (id),
    month TEXT NOT NULL CHECK (length(month) = 7 AND date(month || '-01') = month || '-01'),
    net_debit_cents INTEGER NOT NULL,
    PRIMARY KEY (account_id, month)
);

INSERT INTO account_months (account_id, month, net_debit_cents)
SELECT account_id, substr(date, 1, 7), sum(debit_cents - credit_cents)
FROM journal_lines WHERE date IS NOT NULL GROUP BY account_id, substr(date, 1, 7);

-- A line counts once it has its date, which its entry gives it just after it is written.
CREATE TRIGGER journal_lines_counted AFTER INSERT ON journal_lines WHEN NEW.date IS NOT NULL BEGIN
    INSERT INTO account_months (account_id, month, net_debit_cents)
    VALUES (NEW.account_id, substr(NEW.date, 1, 7), NEW.debit_cents - NEW.credit_cents)
    ON CONFLICT (account_id, month) DO UPDATE SET net_debit_cents = net_debit_cents + excluded.net_debit_cents;
END;

CREATE TRIGGER journal_lines_recounted AFTER UPDATE OF account_id, date, debit_cents, credit_cents ON journal_lines
BEGIN
    UPDATE account_months SET net_debit_cents = net_debit_cents - (OLD.debit_cents - OLD.credit_cents)
    WHERE OLD.date IS NOT NULL AND account_id = OLD.account_id AND month = substr(OLD.date, 1, 7);
    INSERT INTO account_months (account_id, month, net_debit_cents)
    SELECT NEW.account_id, substr(NEW.date, 1, 7), NEW.debit_cents - NEW.credit_cents WHERE NEW.date IS NOT NULL
    ON CONFLICT (account_id, month) DO UPDATE SET net_debit_cents = net_debit_cents + excluded.net_debit_cents;
END;

CREATE TRIGGER journal_lines_uncounted AFTER DELETE ON journal_lines WHEN OLD.date IS NOT NULL BEGIN
    UPDATE account_months SET net_debit_cents = net_debit_cents - (OLD.debit_cents - OLD.credit_cents)
    WHERE account_id = OLD.account_id AND month = substr(OLD.date, 1, 7);
END;
