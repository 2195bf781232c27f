-- The payment links that may still take a payment at Stripe, with what each asks for. A link leaves once it has been
-- turned off and what it took is recorded. Until then the synchronisation follows it, also after its invoice has been
-- paid, voided or given a new link.

CREATE TABLE stripe_open_links (
    link_id TEXT PRIMARY KEY,
    invoice_id INTEGER NOT NULL REFERENCES invoices (id),
    amount_cents INTEGER NOT NULL CHECK (amount_cents > 0)
);

-- Earlier, a link was followed while its invoice had something owing. What it asked for wasn't kept: a link made before
-- a part payment may ask for the whole invoice, so it counts as asking for that.
INSERT OR IGNORE INTO stripe_open_links (link_id, invoice_id, amount_cents)
SELECT i.stripe_link_id, i.id, i.total_cents FROM invoices i
WHERE i.stripe_link_id IS NOT NULL AND i.status = 'posted' AND i.voided_at IS NULL AND i.is_credit = 0
  AND i.total_cents > (SELECT COALESCE(SUM(amount_cents), 0) FROM effective_ar_allocations WHERE invoice_id = i.id);
