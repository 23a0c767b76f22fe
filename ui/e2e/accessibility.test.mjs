// No serious or critical accessibility violation, empty or with a scan, light or dark, in
// English and French.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { seriousViolations } from './support/accessibilityAudit.mjs';
import { launchChromium } from './support/chromiumPage.mjs';
import { eventually } from './support/eventually.mjs';
import { withShell } from './support/shellSession.mjs';
import { scanFromTopBar } from './support/topBarScan.mjs';
import { chooseTheme } from './support/pageTheme.mjs';

let browser;
before(async () => {
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
});

// Clicks the theme button until the page shows the wanted theme.

for (const [locale, overviewName] of [
  ['en', 'Endpoint health'],
  ['fr', 'Santé du poste'],
]) {
  test(`${locale}: the empty state and the analysed shell, light and dark`, async () => {
    // Reduced motion: colours are audited after, not during, the theme's transition.
    await withShell(browser, { reducedMotion: 'reduce' }, async ({ page }) => {
      await page.getByRole('combobox', { name: /^(Language|Langue)$/ }).selectOption(locale);
      await eventually(
        async () => (await page.evaluate(() => document.documentElement.lang)) === locale,
        `the page speaks ${locale}`,
      );
      const found = {};
      for (const theme of ['light', 'dark']) {
        await chooseTheme(page, theme);
        found[`empty, ${theme}`] = await seriousViolations(page);
      }
      await scanFromTopBar(page, 'localhost');
      await page.getByRole('region', { name: overviewName }).waitFor();
      for (const theme of ['dark', 'light']) {
        await chooseTheme(page, theme);
        found[`scanned, ${theme}`] = await seriousViolations(page);
      }
      const failing = Object.entries(found).filter(([, violations]) => violations.length > 0);
      assert.deepEqual(
        failing.map(([state]) => state),
        [],
        `serious or critical violations:\n${JSON.stringify(Object.fromEntries(failing), null, 2)}`,
      );
    });
  });
}
