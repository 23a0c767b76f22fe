// Pictures of the empty and the analysed shell, light and dark, wide and narrow, written to
// build/screenshots for people to look at. Each is checked for what a picture can hide from a
// glance: the logo that failed to load and content wider than the window.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { launchChromium } from './support/chromiumPage.mjs';
import { withShell } from './support/shellSession.mjs';
import { scanFromTopBar } from './support/topBarScan.mjs';
import { chooseTheme } from './support/pageTheme.mjs';

const folder = fileURLToPath(new URL('../../build/screenshots/', import.meta.url));

let browser;
before(async () => {
  browser = await launchChromium();
  mkdirSync(folder, { recursive: true });
});
after(async () => {
  await browser?.close();
});

// Every logo the theme shows has loaded and fits the window; nothing scrolls sideways.
async function assertDrawnWhole(page, picture) {
  const layout = await page.evaluate(() => ({
    overflow: document.documentElement.scrollWidth - document.documentElement.clientWidth,
    logos: [...document.querySelectorAll('img')]
      .filter((image) => image.getClientRects().length > 0)
      .map((image) => ({
        source: image.getAttribute('src'),
        loaded: image.complete && image.naturalWidth > 0,
        inside: image.getBoundingClientRect().right <= window.innerWidth,
      })),
  }));
  assert.equal(layout.overflow, 0, `${picture}: content wider than the window`);
  assert.ok(layout.logos.length > 0, `${picture}: a logo shows`);
  const theme = await page.evaluate(() => document.documentElement.dataset.theme);
  for (const logo of layout.logos) {
    assert.deepEqual(logo, { source: logo.source, loaded: true, inside: true }, picture);
    assert.match(logo.source, new RegExp(`-${theme}-`), `${picture}: the logo of the theme`);
  }
}

for (const viewport of [
  { width: 1440, height: 900 },
  { width: 700, height: 900 },
]) {
  test(`empty and analysed shell at ${viewport.width}×${viewport.height}, light and dark`, async () => {
    await withShell(browser, { viewport, reducedMotion: 'reduce' }, async ({ page }) => {
      for (const state of ['empty', 'scanned']) {
        if (state === 'scanned') {
          await scanFromTopBar(page, 'lowdisk-pc');
          await page.getByRole('region', { name: 'Endpoint health' }).waitFor();
        }
        for (const theme of ['light', 'dark']) {
          await chooseTheme(page, theme);
          const picture = `${state}-${theme}-${viewport.width}x${viewport.height}.png`;
          await assertDrawnWhole(page, picture);
          await page.screenshot({ path: join(folder, picture), fullPage: true });
        }
      }
    });
  });
}
