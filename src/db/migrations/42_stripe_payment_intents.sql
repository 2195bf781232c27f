-- Stripe's own id of the payment behind a card payment received, so that one found at Stripe by the books' id is known
-- for one already recorded, whichever Checkout Session it was recorded by.
ALTER TABLE customer_payments ADD COLUMN stripe_payment_intent_id TEXT;
