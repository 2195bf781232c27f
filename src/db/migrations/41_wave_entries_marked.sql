-- Wave's transactions came in as entries made by hand. They keep the source they came from, so that the journal can
-- tell them from the user's own.
UPDATE journal_entries SET source = 'wave'
WHERE source = 'manual' AND id IN (SELECT journal_entry_id FROM wave_imports);
