-- Whether the setup questions have been answered. Existing companies were set up by hand; a new one is given 0.

ALTER TABLE company_info ADD COLUMN setup_done INTEGER NOT NULL DEFAULT 1 CHECK (setup_done IN (0, 1));
