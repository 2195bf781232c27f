-- What is open on a day is found without the years of documents settled before it.
--
-- Each document keeps the day from which nothing of it is open: that of the last application that settles it, or its
-- own when it is for nothing. It is NULL while anything is open, applied beyond its amount, or counted on no day. An
-- application counts from the latest of its own date and its two documents' dates, while both are posted and not
-- voided; the books' own triggers keep the day whoever applies, removes, voids or moves.
ALTER TABLE invoices ADD COLUMN settled_on TEXT CHECK (date(settled_on) = settled_on);
ALTER TABLE customer_payments ADD COLUMN settled_on TEXT CHECK (date(settled_on) = settled_on);
ALTER TABLE bills ADD COLUMN settled_on TEXT CHECK (date(settled_on) = settled_on);
ALTER TABLE bill_payments ADD COLUMN settled_on TEXT CHECK (date(settled_on) = settled_on);

-- Each application that counts, and the day from which it does.
CREATE VIEW dated_ar_allocations AS
SELECT a.id, a.payment_id, a.credit_id, a.invoice_id, a.refund_id, a.amount_cents,
       max(a.date, COALESCE(p.date, c.invoice_date), COALESCE(i.invoice_date, r.date)) AS counts_from
FROM ar_allocations a
LEFT JOIN customer_payments p ON p.id = a.payment_id
LEFT JOIN invoices c ON c.id = a.credit_id
LEFT JOIN invoices i ON i.id = a.invoice_id
LEFT JOIN customer_payments r ON r.id = a.refund_id
WHERE (a.payment_id IS NULL OR p.voided_at IS NULL AND p.id IS NOT NULL)
  AND (a.credit_id IS NULL OR c.status = 'posted' AND c.voided_at IS NULL)
  AND (a.invoice_id IS NULL OR i.status = 'posted' AND i.voided_at IS NULL)
  AND (a.refund_id IS NULL OR r.voided_at IS NULL AND r.id IS NOT NULL);

CREATE VIEW dated_ap_allocations AS
SELECT a.id, a.payment_id, a.credit_id, a.bill_id, a.refund_id, a.amount_cents,
       max(a.date, COALESCE(p.date, c.bill_date), COALESCE(b.bill_date, r.date)) AS counts_from
FROM ap_allocations a
LEFT JOIN bill_payments p ON p.id = a.payment_id
LEFT JOIN bills c ON c.id = a.credit_id
LEFT JOIN bills b ON b.id = a.bill_id
LEFT JOIN bill_payments r ON r.id = a.refund_id
WHERE (a.payment_id IS NULL OR p.voided_at IS NULL AND p.id IS NOT NULL)
  AND (a.credit_id IS NULL OR c.status = 'posted' AND c.voided_at IS NULL)
  AND (a.bill_id IS NULL OR b.status = 'posted' AND b.voided_at IS NULL)
  AND (a.refund_id IS NULL OR r.voided_at IS NULL AND r.id IS NOT NULL);

-- The day each document is settled on, as its applications stand.
CREATE VIEW invoices_settled AS
SELECT d.id, (SELECT IIF(COALESCE(sum(s.amount_cents), 0) = d.total_cents, COALESCE(max(s.counts_from), d.invoice_date),
                         NULL)
              FROM dated_ar_allocations s WHERE s.credit_id = d.id OR s.invoice_id = d.id) AS settled_on
FROM invoices d;

CREATE VIEW customer_payments_settled AS
SELECT d.id, (SELECT IIF(COALESCE(sum(s.amount_cents), 0) = d.amount_cents, COALESCE(max(s.counts_from), d.date), NULL)
              FROM dated_ar_allocations s WHERE s.payment_id = d.id OR s.refund_id = d.id) AS settled_on
FROM customer_payments d;

CREATE VIEW bills_settled AS
SELECT d.id, (SELECT IIF(COALESCE(sum(s.amount_cents), 0) = d.total_cents, COALESCE(max(s.counts_from), d.bill_date),
                         NULL)
              FROM dated_ap_allocations s WHERE s.credit_id = d.id OR s.bill_id = d.id) AS settled_on
FROM bills d;

CREATE VIEW bill_payments_settled AS
SELECT d.id, (SELECT IIF(COALESCE(sum(s.amount_cents), 0) = d.amount_cents, COALESCE(max(s.counts_from), d.date), NULL)
              FROM dated_ap_allocations s WHERE s.payment_id = d.id OR s.refund_id = d.id) AS settled_on
FROM bill_payments d;

UPDATE invoices SET settled_on = (SELECT settled_on FROM invoices_settled s WHERE s.id = invoices.id);
UPDATE customer_payments SET settled_on = (SELECT settled_on FROM customer_payments_settled s WHERE s.id = customer_payments.id);
UPDATE bills SET settled_on = (SELECT settled_on FROM bills_settled s WHERE s.id = bills.id);
UPDATE bill_payments SET settled_on = (SELECT settled_on FROM bill_payments_settled s WHERE s.id = bill_payments.id);

-- Those not settled, and those settled after a day, are all that a read of that day needs.
CREATE INDEX invoices_settled_on ON invoices (settled_on);
CREATE INDEX customer_payments_settled_on ON customer_payments (settled_on);
CREATE INDEX bills_settled_on ON bills (settled_on);
CREATE INDEX bill_payments_settled_on ON bill_payments (settled_on);

-- And drafts, a few among years of posted ones, for the lists that show them.
CREATE INDEX invoices_drafts ON invoices (id) WHERE status = 'draft';
CREATE INDEX bills_drafts ON bills (id) WHERE status = 'draft';

-- An application settles, or reopens, both its documents.
CREATE TRIGGER ar_allocations_added AFTER INSERT ON ar_allocations BEGIN
    UPDATE invoices SET settled_on = (SELECT settled_on FROM invoices_settled s WHERE s.id = invoices.id)
    WHERE id IN (NEW.credit_id, NEW.invoice_id);
    UPDATE customer_payments SET settled_on = (SELECT settled_on FROM customer_payments_settled s WHERE s.id = customer_payments.id)
    WHERE id IN (NEW.payment_id, NEW.refund_id);
END;

CREATE TRIGGER ar_allocations_removed AFTER DELETE ON ar_allocations BEGIN
    UPDATE invoices SET settled_on = (SELECT settled_on FROM invoices_settled s WHERE s.id = invoices.id)
    WHERE id IN (OLD.credit_id, OLD.invoice_id);
    UPDATE customer_payments SET settled_on = (SELECT settled_on FROM customer_payments_settled s WHERE s.id = customer_payments.id)
    WHERE id IN (OLD.payment_id, OLD.refund_id);
END;

CREATE TRIGGER ar_allocations_changed AFTER UPDATE ON ar_allocations BEGIN
    UPDATE invoices SET settled_on = (SELECT settled_on FROM invoices_settled s WHERE s.id = invoices.id)
    WHERE id IN (OLD.credit_id, OLD.invoice_id, NEW.credit_id, NEW.invoice_id);
    UPDATE customer_payments SET settled_on = (SELECT settled_on FROM customer_payments_settled s WHERE s.id = customer_payments.id)
    WHERE id IN (OLD.payment_id, OLD.refund_id, NEW.payment_id, NEW.refund_id);
END;

CREATE TRIGGER ap_allocations_added AFTER INSERT ON ap_allocations BEGIN
    UPDATE bills SET settled_on = (SELECT settled_on FROM bills_settled s WHERE s.id = bills.id)
    WHERE id IN (NEW.credit_id, NEW.bill_id);
    UPDATE bill_payments SET settled_on = (SELECT settled_on FROM bill_payments_settled s WHERE s.id = bill_payments.id)
    WHERE id IN (NEW.payment_id, NEW.refund_id);
END;

CREATE TRIGGER ap_allocations_removed AFTER DELETE ON ap_allocations BEGIN
    UPDATE bills SET settled_on = (SELECT settled_on FROM bills_settled s WHERE s.id = bills.id)
    WHERE id IN (OLD.credit_id, OLD.bill_id);
    UPDATE bill_payments SET settled_on = (SELECT settled_on FROM bill_payments_settled s WHERE s.id = bill_payments.id)
    WHERE id IN (OLD.payment_id, OLD.refund_id);
END;

CREATE TRIGGER ap_allocations_changed AFTER UPDATE ON ap_allocations BEGIN
    UPDATE bills SET settled_on = (SELECT settled_on FROM bills_settled s WHERE s.id = bills.id)
    WHERE id IN (OLD.credit_id, OLD.bill_id, NEW.credit_id, NEW.bill_id);
    UPDATE bill_payments SET settled_on = (SELECT settled_on FROM bill_payments_settled s WHERE s.id = bill_payments.id)
    WHERE id IN (OLD.payment_id, OLD.refund_id, NEW.payment_id, NEW.refund_id);
END;

-- A document that is written, posted, voided, moved or changed in amount settles on another day, and so may every
-- document applied to it.
CREATE TRIGGER invoices_added AFTER INSERT ON invoices BEGIN
    UPDATE invoices SET settled_on = (SELECT settled_on FROM invoices_settled s WHERE s.id = invoices.id)
    WHERE id = NEW.id;
END;

CREATE TRIGGER invoices_changed AFTER UPDATE OF invoice_date, total_cents, status, voided_at ON invoices BEGIN
    UPDATE invoices SET settled_on = (SELECT settled_on FROM invoices_settled s WHERE s.id = invoices.id)
    WHERE id = NEW.id OR id IN (SELECT invoice_id FROM ar_allocations WHERE credit_id = NEW.id)
       OR id IN (SELECT credit_id FROM ar_allocations WHERE invoice_id = NEW.id);
    UPDATE customer_payments SET settled_on = (SELECT settled_on FROM customer_payments_settled s WHERE s.id = customer_payments.id)
    WHERE id IN (SELECT payment_id FROM ar_allocations WHERE invoice_id = NEW.id)
       OR id IN (SELECT refund_id FROM ar_allocations WHERE credit_id = NEW.id);
END;

CREATE TRIGGER customer_payments_added AFTER INSERT ON customer_payments BEGIN
    UPDATE customer_payments SET settled_on = (SELECT settled_on FROM customer_payments_settled s WHERE s.id = customer_payments.id)
    WHERE id = NEW.id;
END;

CREATE TRIGGER customer_payments_changed AFTER UPDATE OF date, amount_cents, voided_at ON customer_payments BEGIN
    UPDATE customer_payments SET settled_on = (SELECT settled_on FROM customer_payments_settled s WHERE s.id = customer_payments.id)
    WHERE id = NEW.id OR id IN (SELECT refund_id FROM ar_allocations WHERE payment_id = NEW.id)
       OR id IN (SELECT payment_id FROM ar_allocations WHERE refund_id = NEW.id);
    UPDATE invoices SET settled_on = (SELECT settled_on FROM invoices_settled s WHERE s.id = invoices.id)
    WHERE id IN (SELECT invoice_id FROM ar_allocations WHERE payment_id = NEW.id)
       OR id IN (SELECT credit_id FROM ar_allocations WHERE refund_id = NEW.id);
END;

CREATE TRIGGER bills_added AFTER INSERT ON bills BEGIN
    UPDATE bills SET settled_on = (SELECT settled_on FROM bills_settled s WHERE s.id = bills.id)
    WHERE id = NEW.id;
END;

CREATE TRIGGER bills_changed AFTER UPDATE OF bill_date, total_cents, status, voided_at ON bills BEGIN
    UPDATE bills SET settled_on = (SELECT settled_on FROM bills_settled s WHERE s.id = bills.id)
    WHERE id = NEW.id OR id IN (SELECT bill_id FROM ap_allocations WHERE credit_id = NEW.id)
       OR id IN (SELECT credit_id FROM ap_allocations WHERE bill_id = NEW.id);
    UPDATE bill_payments SET settled_on = (SELECT settled_on FROM bill_payments_settled s WHERE s.id = bill_payments.id)
    WHERE id IN (SELECT payment_id FROM ap_allocations WHERE bill_id = NEW.id)
       OR id IN (SELECT refund_id FROM ap_allocations WHERE credit_id = NEW.id);
END;

CREATE TRIGGER bill_payments_added AFTER INSERT ON bill_payments BEGIN
    UPDATE bill_payments SET settled_on = (SELECT settled_on FROM bill_payments_settled s WHERE s.id = bill_payments.id)
    WHERE id = NEW.id;
END;

CREATE TRIGGER bill_payments_changed AFTER UPDATE OF date, amount_cents, voided_at ON bill_payments BEGIN
    UPDATE bill_payments SET settled_on = (SELECT settled_on FROM bill_payments_settled s WHERE s.id = bill_payments.id)
    WHERE id = NEW.id OR id IN (SELECT refund_id FROM ap_allocations WHERE payment_id = NEW.id)
       OR id IN (SELECT payment_id FROM ap_allocations WHERE refund_id = NEW.id);
    UPDATE bills SET settled_on = (SELECT settled_on FROM bills_settled s WHERE s.id = bills.id)
    WHERE id IN (SELECT bill_id FROM ap_allocations WHERE payment_id = NEW.id)
       OR id IN (SELECT credit_id FROM ap_allocations WHERE refund_id = NEW.id);
END;
