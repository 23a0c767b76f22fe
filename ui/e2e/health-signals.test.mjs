// The Windows system information view and the five health-signal sections of every simulated
// computer, reached through the sidebar, against what `telvora scan --json` collects and finds on
// the same computer; French on one computer; axe in both themes; screenshots for people to look at.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { seriousViolations } from './support/accessibilityAudit.mjs';
import { launchChromium } from './support/chromiumPage.mjs';
import { withShell } from './support/shellSession.mjs';
import { freshFolder, removeFolder, runTelvoraCommand } from './support/telvoraApp.mjs';
import { scanFromTopBar } from './support/topBarScan.mjs';
import { chooseTheme } from './support/pageTheme.mjs';

const screenshots = fileURLToPath(new URL('../../build/screenshots/', import.meta.url));

let browser;
before(async () => {
  browser = await launchChromium();
  mkdirSync(screenshots, { recursive: true });
});
after(async () => {
  await browser?.close();
});

const sections = [
  {
    id: 'windows',
    nav: { en: 'Windows', fr: 'Windows' },
    title: { en: 'Windows system information', fr: 'Informations système Windows' },
  },
  {
    id: 'performance',
    nav: { en: 'Performance', fr: 'Performances' },
    title: { en: 'Performance', fr: 'Performances' },
    figures: 4,
  },
  {
    id: 'storage',
    nav: { en: 'Storage', fr: 'Stockage' },
    title: { en: 'Storage', fr: 'Stockage' },
    figures: 4,
  },
  {
    id: 'security',
    nav: { en: 'Security', fr: 'Sécurité' },
    title: { en: 'Security', fr: 'Sécurité' },
    figures: 4,
  },
  {
    id: 'devices',
    nav: { en: 'Devices', fr: 'Périphériques' },
    title: { en: 'Devices', fr: 'Périphériques' },
    figures: 3,
  },
  {
    id: 'network',
    nav: { en: 'Network', fr: 'Réseau' },
    title: { en: 'Network', fr: 'Réseau' },
    figures: 4,
  },
];

const computers = [
  'localhost',
  'healthy-pc',
  'servicing-pc',
  'lowdisk-pc',
  'security-pc',
  'slow-pc',
  'enterprise-pc',
  'offline-pc',
];
const pictured = new Set(['slow-pc', 'healthy-pc']);

// What the native analysis collects and finds on the same simulated computer. The unreachable
// computer ends in the command's "no health score" exit, with the analysis still printed.
async function nativeAnalysis(target) {
  const dataDir = freshFolder('native');
  try {
    const run = await runTelvoraCommand(['scan', target, '--json'], { dataDir });
    assert.ok(run.code === 0 || run.code === 3, run.stderr);
    return JSON.parse(run.stdout);
  } finally {
    removeFolder(dataDir);
  }
}

// The area of each section as the page is to select it, written out independently here.
const performanceIds = ['cpu.load.average', 'memory.physical.usage', 'performance.bootLogon'];
const diagnosisPrefixes = {
  performance: ['diagnosis.performance.', 'diagnosis.resourcePressure.'],
  storage: ['diagnosis.storage.'],
  security: ['diagnosis.security.'],
  devices: ['diagnosis.devices.'],
  network: ['diagnosis.network.'],
};

function expectedArea(native, area) {
  const signals = native.signals.filter((signal) =>
    area === 'performance' ? performanceIds.includes(signal.id) : signal.source === area,
  );
  const diagnoses = native.diagnoses.filter(
    (diagnosis) =>
      diagnosis.category === area || startsWithAny(diagnosis.id, diagnosisPrefixes[area]),
  );
  return { signals, diagnoses };
}

function startsWithAny(id, prefixes) {
  return prefixes.some((prefix) => id.startsWith(prefix));
}

function firstRaw(native, id) {
  return native.signals.find((signal) => signal.id === id)?.rawData ?? {};
}

async function openSection(page, section, locale) {
  const nav = page.getByRole('navigation', { name: 'Telvora Vuze' });
  await nav.getByRole('button', { name: new RegExp(`^${section.nav[locale]}( |$)`) }).click();
  const region = page.getByRole('region', { name: section.title[locale], exact: true });
  await region.waitFor();
  return region;
}

// Words a missing value leaves behind when a view writes it without care, anywhere in the
// content area, folded parts included.
async function strayWords(page) {
  const text = await page.locator('main.shell-content').evaluate((main) => main.textContent);
  return text.match(/\bundefined\b|\bNaN\b|\bnull\b|\[object Object\]|\bInfinity\b/g) ?? [];
}

async function assertFitsWindow(page, where) {
  const overflow = await page.evaluate(
    () => document.documentElement.scrollWidth - document.documentElement.clientWidth,
  );
  assert.equal(overflow, 0, `${where}: content wider than the window`);
}

// The data checks of one section, in English, against the native analysis.
async function checkSection(region, section, native, computer) {
  const where = `${section.id} of ${computer}`;
  const reachable = computer !== 'offline-pc';
  if (section.id === 'windows') {
    if (!reachable) {
      assert.match(await region.innerText(), /System information is not available in this scan/);
      return;
    }
    const device = firstRaw(native, 'system.information').device;
    assert.equal(
      await region.locator('.hs-header-aside .hs-row-title').innerText(),
      device.computerName,
    );
    assert.match(await region.locator('.hs-header').innerText(), new RegExp(device.model));
    const facts = await region.locator('.hs-facts dd').allInnerTexts();
    assert.equal(facts.length, 26, where);
    assert.deepEqual(
      facts.filter((fact) => fact.trim() === '' || fact === '—'),
      [],
      `${where}: every fact collected is shown`,
    );
    return;
  }
  const { signals, diagnoses } = expectedArea(native, section.id);
  assert.ok(signals.length > 0, `${where}: the simulator collects this area`);
  const figures = await region.locator('.hs-key-figure dd').allInnerTexts();
  assert.equal(figures.length, section.figures, where);
  assert.ok(
    figures.every((figure) => figure.trim() !== ''),
    `${where}: no blank figure`,
  );
  if (reachable) assert.ok(!figures.includes('—'), `${where}: ${figures.join(' | ')}`);
  else assert.ok(figures.includes('—'), `${where}: nothing collected reads "—"`);

  const primary = signals[0].rawData ?? {};
  if (reachable) {
    const expectedFirst = {
      performance: `${firstRaw(native, 'cpu.load.average').averageCpuLoad}%`,
      storage: primary.drive,
      security: primary.enabled ? 'Yes' : 'No',
      devices: String(primary.presentDeviceCount),
      network: String(primary.activeAdapterCount),
    }[section.id];
    assert.equal(figures[0], expectedFirst, `${where}: first key figure`);
  }

  assert.equal(
    await region.locator('.hs-collected summary').innerText(),
    `Collected signals · ${signals.length}`,
  );
  assert.equal(await region.locator('.hs-diagnosis').count(), diagnoses.length, where);
  assert.equal(
    await region.getByText('No issue detected in this area').count(),
    diagnoses.length === 0 ? 1 : 0,
    where,
  );
}

// The raw signal list is folded by default; unfolded, it is audited and pictured with the rest.
async function unfoldSignals(region) {
  const summary = region.locator('.hs-collected summary');
  if ((await summary.count()) === 0) return;
  await summary.click();
  await region.locator('.hs-collected .hs-signal-row').first().waitFor();
  // The click scrolls; a full-page picture would draw the sticky bars where the scroll left them.
  await region.page().evaluate(() => window.scrollTo(0, 0));
}

async function auditSection(page, found, label) {
  const violations = await seriousViolations(page);
  if (violations.length > 0) found[label] = violations;
}

for (const computer of computers) {
  test(`the six sections of ${computer}: data, axe light and dark`, async () => {
    const native = await nativeAnalysis(computer);
    await withShell(browser, { reducedMotion: 'reduce' }, async ({ page, faults }) => {
      await scanFromTopBar(page, computer);
      const found = {};
      for (const theme of ['light', 'dark']) {
        await chooseTheme(page, theme);
        for (const section of sections) {
          const region = await openSection(page, section, 'en');
          const where = `${section.id} of ${computer}, ${theme}`;
          if (theme === 'light') await checkSection(region, section, native, computer);
          await unfoldSignals(region);
          assert.deepEqual(await strayWords(page), [], where);
          await assertFitsWindow(page, where);
          await auditSection(page, found, where);
          if (pictured.has(computer)) {
            await page.screenshot({
              path: join(screenshots, `${section.id}-${computer}-${theme}.png`),
              fullPage: true,
            });
          }
        }
      }
      assert.deepEqual(found, {}, `serious or critical violations`);
      assert.deepEqual(faults, []);
    });
  });
}

test('the six sections in French: texts, narratives, axe light and dark', async () => {
  const computer = 'slow-pc';
  await withShell(browser, { reducedMotion: 'reduce' }, async ({ page, faults }) => {
    await page.getByRole('combobox', { name: 'Language' }).selectOption('fr');
    await page.getByRole('combobox', { name: 'Langue' }).waitFor();
    await scanFromTopBar(page, computer);
    const found = {};
    for (const theme of ['light', 'dark']) {
      await chooseTheme(page, theme);
      for (const section of sections) {
        const region = await openSection(page, section, 'fr');
        const where = `${section.id} of ${computer} in French, ${theme}`;
        await unfoldSignals(region);
        assert.deepEqual(await strayWords(page), [], where);
        if (section.figures) {
          const figures = await region.locator('.hs-key-figure dd').allInnerTexts();
          assert.equal(figures.length, section.figures, where);
        }
        await auditSection(page, found, where);
      }
    }
    const devices = await openSection(page, sections[4], 'fr');
    const shown = await devices.innerText();
    assert.match(shown, /Fiabilité matérielle \/ WHEA/);
    assert.match(shown, /WHEA non corrigés/);
    assert.match(shown, /Analyse des périphériques/);
    assert.match(shown, /Cause probable/i);
    await page.screenshot({
      path: join(screenshots, `devices-${computer}-fr-dark.png`),
      fullPage: true,
    });
    const performance = await openSection(page, sections[1], 'fr');
    assert.match(await performance.innerText(), /Démarrage et ouverture de session/);
    assert.deepEqual(found, {}, `serious or critical violations`);
    assert.deepEqual(faults, []);
  });
});

test('at 700 pixels every section fits the window', async () => {
  const computer = 'slow-pc';
  const viewport = { width: 700, height: 900 };
  await withShell(browser, { viewport, reducedMotion: 'reduce' }, async ({ page, faults }) => {
    await scanFromTopBar(page, computer);
    for (const section of sections) {
      await page.getByRole('button', { name: 'Open navigation menu' }).click();
      const region = await openSection(page, section, 'en');
      await unfoldSignals(region);
      await assertFitsWindow(page, `${section.id} at 700 pixels`);
      await page.screenshot({
        path: join(screenshots, `${section.id}-${computer}-light-700.png`),
        fullPage: true,
      });
    }
    assert.deepEqual(faults, []);
  });
});
