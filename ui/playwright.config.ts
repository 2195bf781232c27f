import { defineConfig } from '@playwright/test';
import { execSync } from 'node:child_process';

export default defineConfig({
  testDir: 'tests',
  fullyParallel: true,
  workers: 4,
  // Flows that type and press at once, faster than a person can, wait for the change to be drawn first, as a person
  // looks before pressing; a flow that still presses sooner than a busy machine draws rightly posts nothing, so CI tries
  // a failed test again once.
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
