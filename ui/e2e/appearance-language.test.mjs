// Language and theme: changed at once, following the system live, and kept by the host across
// a restart together with the scan history.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { launchChromium, openShell } from './support/chromiumPage.mjs';
import { eventually } from './support/eventually.mjs';
import { withShell } from './support/shellSession.mjs';
import {
  freshFolder,
  removeFolder,
  runTelvoraCommand,
  startTelvoraApp,
} from './support/telvoraApp.mjs';
import { scanFromTopBar } from './support/topBarScan.mjs';

const localhostComputer = JSON.parse(
  readFileSync(new URL('../../sim/profiles/localhost.json', import.meta.url), 'utf8'),
).computerName;

let browser;
before(async () => {
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
});

function rootAttributes(page) {
  return page.evaluate(() => {
    const root = document.documentElement;
    return {
      lang: root.getAttribute('lang'),
      theme: root.getAttribute('data-theme'),
      preference: root.getAttribute('data-theme-preference'),
      colorScheme: root.style.colorScheme,
    };
  });
}

function themeButton(page) {
  return page.getByRole('button', { name: /^(Appearance|Apparence): / });
}

async function visibleLogoSource(page) {
  const logo = page.getByRole('main').getByRole('img', { name: /Endpoint Intelligence$/ });
  await eventually(async () => (await logo.count()) === 1, 'one logo for the theme');
  return logo.getAttribute('src');
}

test('French applies at once; the theme button cycles light, dark, system', async () => {
  await withShell(browser, {}, async ({ page, faults }) => {
    assert.equal((await rootAttributes(page)).lang, 'en');
    await page.getByRole('combobox', { name: 'Language' }).selectOption('fr');
    await page.getByRole('button', { name: 'Lancer le scan' }).waitFor();
    await page.getByRole('heading', { level: 1, name: 'Diagnostiquer un poste Windows' }).waitFor();
    await page.getByRole('combobox', { name: 'Langue' }).waitFor();
    assert.equal((await rootAttributes(page)).lang, 'fr');

    const cycle = [
      ['Apparence: Clair', 'light', 'light', '/brand/telvora-lite-light-transparent.png'],
      ['Apparence: Sombre', 'dark', 'dark', '/brand/telvora-lite-dark-transparent.png'],
      // The context reports a light system.
      ['Apparence: Système', 'system', 'light', '/brand/telvora-lite-light-transparent.png'],
      ['Apparence: Clair', 'light', 'light', '/brand/telvora-lite-light-transparent.png'],
    ];
    for (const [index, [label, preference, theme, logo]] of cycle.entries()) {
      if (index > 0) await themeButton(page).click();
      assert.equal(await themeButton(page).getAttribute('aria-label'), label);
      assert.equal(await themeButton(page).getAttribute('title'), label);
      assert.deepEqual(await rootAttributes(page), {
        lang: 'fr',
        theme,
        preference,
        colorScheme: theme,
      });
      assert.equal(await visibleLogoSource(page), logo);
    }
    assert.deepEqual(faults, []);
  });
});

test('with the system theme the page follows the system colour scheme without reloading', async () => {
  await withShell(browser, {}, async ({ page }) => {
    await themeButton(page).click();
    await themeButton(page).click();
    assert.equal(await themeButton(page).getAttribute('aria-label'), 'Appearance: System');
    await page.evaluate(() => {
      window.sameDocument = true;
    });
    for (const scheme of ['dark', 'light', 'dark']) {
      await page.emulateMedia({ colorScheme: scheme });
      await eventually(
        async () => (await rootAttributes(page)).theme === scheme,
        `data-theme follows the system to ${scheme}`,
      );
      assert.equal((await rootAttributes(page)).preference, 'system');
    }
    assert.equal(await page.evaluate(() => window.sameDocument), true, 'no reload happened');
  });
});

// Every value the root element's data-theme takes, from the parser's on.
function watchThemeFromFirstParse() {
  const seen = [];
  window.themesSeen = seen;
  new window.MutationObserver(() => {
    const theme = document.documentElement?.getAttribute('data-theme') ?? null;
    if (theme !== null && seen[seen.length - 1] !== theme) seen.push(theme);
  }).observe(document, {
    subtree: true,
    childList: true,
    attributes: true,
    attributeFilter: ['data-theme'],
  });
}

test('language, theme and history outlive a restart of the app on the same store', async () => {
  const dataDir = freshFolder('store');
  const apps = [];
  const contexts = [];
  try {
    const first = await startTelvoraApp({ dataDir });
    apps.push(first);
    const opened = await openShell(browser, first);
    contexts.push(opened.context);
    const page = opened.page;
    await page.getByRole('combobox', { name: 'Language' }).selectOption('fr');
    await themeButton(page).click();
    assert.equal((await rootAttributes(page)).theme, 'dark');
    await scanFromTopBar(page, 'localhost');
    await page.getByRole('region', { name: 'Santé du poste' }).waitFor();
    // The page stores its settings without waiting: wait for the host to hold them.
    await eventually(async () => {
      const { status, value } = await first.invoke('get_ui_settings');
      return status === 200 && value.theme === 'dark' && value.locale === 'fr';
    }, 'the host keeps the chosen theme and language');
    await first.stop();

    const second = await startTelvoraApp({ dataDir });
    apps.push(second);
    // A new browser context: nothing survives in the browser, only in the host's store.
    const reopened = await openShell(browser, second, { initScript: watchThemeFromFirstParse });
    contexts.push(reopened.context);
    const again = reopened.page;
    assert.deepEqual(await rootAttributes(again), {
      lang: 'fr',
      theme: 'dark',
      preference: 'dark',
      colorScheme: 'dark',
    });
    assert.deepEqual(
      await again.evaluate(() => window.themesSeen),
      ['dark'],
      'dark from the first parse: no light flash before the interface starts',
    );
    await again.getByRole('button', { name: 'Lancer le scan' }).waitFor();
    await again.getByRole('button', { name: 'Apparence: Sombre' }).waitFor();
    await again
      .getByRole('heading', { level: 1, name: 'Diagnostiquer un poste Windows' })
      .waitFor();

    const history = await second.invoke('list_scan_history', { computerName: localhostComputer });
    assert.equal(history.status, 200, JSON.stringify(history.value));
    assert.equal(history.value.length, 1, 'the scan made before the restart is listed');

    // The scan kept before the restart is the one the next scan is compared with.
    await scanFromTopBar(again, 'localhost');
    await again.getByText('Avant / Après').waitFor();
    await second.stop();

    const reread = await startTelvoraApp({ dataDir });
    apps.push(reread);
    const scans = await reread.invoke('list_scan_history', { computerName: localhostComputer });
    assert.equal(scans.value.length, 2);
    await reread.stop();

    // The command line reads the same store: the computer, then its two scans.
    const computers = await runTelvoraCommand(['history', '--json'], { dataDir });
    assert.equal(computers.code, 0, computers.stderr);
    assert.match(computers.stdout.toLowerCase(), new RegExp(localhostComputer.toLowerCase()));
    const listed = await runTelvoraCommand(['history', localhostComputer, '--json'], { dataDir });
    assert.equal(listed.code, 0, listed.stderr);
    const printed = JSON.stringify(JSON.parse(listed.stdout));
    for (const entry of scans.value) assert.ok(printed.includes(entry.scanId), printed);
  } finally {
    for (const context of contexts) await context.close();
    for (const app of apps) await app.stop();
    removeFolder(dataDir);
  }
});
