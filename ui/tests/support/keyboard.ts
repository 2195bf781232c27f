import type { Page } from '@playwright/test';

/** Fills in a form as a typist does: Tab, then the text, for each control in turn. An empty text passes over one. */
export async function tabAndType(page: Page, texts: string[]): Promise<void> {
  for (const text of texts) {
    await page.keyboard.press('Tab');
    await page.keyboard.type(text);
  }
}
