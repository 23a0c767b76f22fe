// Below 768 pixels the sidebar is an overlay behind a menu button; from 768 it stands beside
// the content.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launchChromium } from './support/chromiumPage.mjs';
import { eventually } from './support/eventually.mjs';
import { withShell } from './support/shellSession.mjs';

let browser;
before(async () => {
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
});

const narrow = { viewport: { width: 700, height: 900 } };

function sidebar(page) {
  return page.getByRole('navigation', { name: 'Telvora Vuze' });
}

function menuButton(page) {
  return page
    .getByRole('button', { name: /navigation menu$/, expanded: true })
    .or(page.getByRole('button', { name: /navigation menu$/, expanded: false }));
}

async function openMenu(page) {
  await page.getByRole('button', { name: 'Open navigation menu' }).click();
  await eventually(async () => {
    const box = await sidebar(page).boundingBox();
    return (await sidebar(page).isVisible()) && box && box.x >= 0;
  }, 'the sidebar slides in');
  assert.equal(await menuButton(page).getAttribute('aria-expanded'), 'true');
  assert.equal(await menuButton(page).getAttribute('aria-label'), 'Close navigation menu');
  // The overlay is the element the menu button says it controls.
  const overlay = page.locator(`#${await menuButton(page).getAttribute('aria-controls')}`);
  assert.equal(Math.round((await overlay.boundingBox()).width), 280);
}

async function assertMenuClosed(page, how) {
  await eventually(async () => !(await sidebar(page).isVisible()), `${how} closes the menu`);
  assert.equal(await menuButton(page).getAttribute('aria-expanded'), 'false', how);
  assert.equal(await menuButton(page).getAttribute('aria-label'), 'Open navigation menu', how);
}

test('at 700 pixels the menu button opens the sidebar; Escape, the backdrop or a section close it', async () => {
  await withShell(browser, narrow, async ({ page }) => {
    await assertMenuClosed(page, 'the start');
    const ways = [
      ['Escape', () => page.keyboard.press('Escape')],
      // The backdrop is the dimmed area beside the sidebar.
      ['the backdrop', () => page.mouse.click(600, 600)],
      [
        'choosing a section',
        () => sidebar(page).getByRole('button', { name: 'Drivers', exact: true }).click(),
      ],
    ];
    for (const [how, close] of ways) {
      await openMenu(page);
      await close();
      await assertMenuClosed(page, how);
    }
    // The section chosen from the menu is the one shown.
    const drivers = page.getByRole('button', { name: 'Drivers', exact: true, includeHidden: true });
    assert.equal(await drivers.getAttribute('aria-current'), 'page');
    // The top bar stays within the window.
    const overflow = await page.evaluate(
      () => document.documentElement.scrollWidth - document.documentElement.clientWidth,
    );
    assert.equal(overflow, 0, 'nothing wider than the window');
  });
});

test('from 768 pixels the sidebar stands beside the content and there is no menu button', async () => {
  for (const width of [768, 1440]) {
    await withShell(browser, { viewport: { width, height: 900 } }, async ({ page }) => {
      assert.ok(await sidebar(page).isVisible(), `${width}`);
      const box = await sidebar(page).boundingBox();
      assert.equal(Math.round(box.x), 0);
      const main = await page.getByRole('main').boundingBox();
      assert.ok(main.x >= box.x + box.width - 1, `${width}: the content starts after the sidebar`);
      assert.equal(await page.getByRole('button', { name: 'Open navigation menu' }).count(), 0);
    });
  }
});
