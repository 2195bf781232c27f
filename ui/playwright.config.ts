import { defineConfig } from '@playwright/test';
import { execSync } from 'node:child_process';

export default defineConfig({
  testDir: 'tests',
  fullyParallel: true,
  workers: 4,
  // A few flows press the instant after a change, faster than a person can, and on a slow machine the page then rightly
  // lets the press do nothing until the change has been drawn. Until those flows wait as a person would, CI tries such a
  // test again once.
  retries: process.env.CI ? 1 : 0,
  timeout: 90_000,
  expect: { timeout: 15_000 },
  reporter: 'dot',
  use: {
    baseURL: 'https://app.localhost',
    viewport: { width: 1280, height: 800 },
    locale: 'en-CA',
    timezoneId: 'America/Halifax',
    actionTimeout: 15_000,
    screenshot: 'only-on-failure',
    launchOptions: { executablePath: execSync('command -v chromium', { encoding: 'utf8' }).trim() },
  },
});
