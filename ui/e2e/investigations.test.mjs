// The Windows Update, WMI and servicing views of two simulated computers against what
// `telvora scan --json` finds on the same computer; the WMI event panel (focus, Escape, backdrop,
// clipboard); both deep scans run twice from the overview; axe in both themes, French once;
// screenshots for people to look at.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { seriousViolations } from './support/accessibilityAudit.mjs';
import { launchChromium } from './support/chromiumPage.mjs';
import { eventually } from './support/eventually.mjs';
import { withShell } from './support/shellSession.mjs';
import { freshFolder, removeFolder, runTelvoraCommand } from './support/telvoraApp.mjs';
import { scanFromTopBar } from './support/topBarScan.mjs';
import { chooseTheme } from './support/pageTheme.mjs';
import { chooseLanguage } from './support/pageNavigation.mjs';

const screenshots = fileURLToPath(new URL('../../build/screenshots/', import.meta.url));

let browser;
before(async () => {
  browser = await launchChromium();
  mkdirSync(screenshots, { recursive: true });
});
after(async () => {
  await browser?.close();
});

const views = {
  updates: {
    nav: { en: 'Updates', fr: 'Mises à jour' },
    title: { en: 'Windows Update', fr: 'Windows Update' },
  },
  wmi: { nav: { en: 'WMI', fr: 'WMI' }, title: { en: 'WMI health', fr: 'Santé WMI' } },
  servicing: {
    nav: { en: 'Servicing', fr: 'Servicing' },
    title: { en: 'Windows servicing', fr: 'Servicing Windows' },
  },
};

async function nativeAnalysis(target) {
  const dataDir = freshFolder('native');
  try {
    const run = await runTelvoraCommand(['scan', target, '--json'], { dataDir });
    assert.equal(run.code, 0, run.stderr);
    return JSON.parse(run.stdout);
  } finally {
    removeFolder(dataDir);
  }
}

function rawOf(native, id) {
  return native.signals.find((signal) => signal.id === id)?.rawData;
}

async function openView(page, id, locale = 'en') {
  const nav = page.getByRole('navigation', { name: 'Telvora Vuze' });
  await nav.getByRole('button', { name: new RegExp(`^${views[id].nav[locale]}( |$)`) }).click();
  const region = page.getByRole('region', { name: views[id].title[locale], exact: true });
  await region.waitFor();
  return region;
}

async function openOverview(page) {
  const nav = page.getByRole('navigation', { name: 'Telvora Vuze' });
  await nav.getByRole('button', { name: /^Overview( |$)/ }).click();
  await page.getByRole('heading', { name: 'Advanced analysis' }).waitFor();
}

// A whole-page picture from the top; an open panel is pictured as the window shows it.
async function picture(page, name, { fullPage = true } = {}) {
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.screenshot({ path: join(screenshots, name), fullPage });
}

// Nothing unfilled or unreadable reaches the screen, and nothing is wider than the window.
async function assertReadable(page, what) {
  const shown = await page.getByRole('main').innerText();
  assert.doesNotMatch(shown, /\{[A-Za-z0-9_]+\}/, `${what}: every placeholder is filled`);
  assert.doesNotMatch(shown, /\bundefined\b|\bNaN\b|\bnull\b|\[object Object\]/, what);
  const overflow = await page.evaluate(
    () => document.documentElement.scrollWidth - document.documentElement.clientWidth,
  );
  assert.equal(overflow, 0, `${what}: nothing scrolls sideways`);
}

async function audit(page, found, label) {
  const violations = await seriousViolations(page);
  if (violations.length > 0) found[label] = violations;
}

// The tiles as [label, value, amber] triples.
async function tiles(region) {
  return region
    .locator('.inv-tile')
    .evaluateAll((cards) =>
      cards.map((card) => [
        card.querySelector('dt').textContent,
        card.querySelector('.inv-tile-value').textContent,
        card.dataset.amber === 'true',
      ]),
    );
}

// Written out independently of the page: what each view is to show of the native analysis.
function updateExpectations(native) {
  const diagnoses = native.diagnoses.filter((d) => d.id.startsWith('diagnosis.windowsUpdate.'));
  const severities = diagnoses.map((d) => d.severity);
  let badge = 'Healthy';
  if (severities.some((s) => s === 'critical' || s === 'high')) badge = 'Critical';
  else if (severities.some((s) => s === 'medium' || s === 'low')) badge = 'Warning';
  else if (diagnoses.some((d) => d.status === 'unknown')) badge = 'Unknown';
  const failures = (rawOf(native, 'eventLog.system.recentCriticalErrors')?.errorEvents ?? [])
    .filter((e) => e.providerName === 'Microsoft-Windows-WindowsUpdateClient' && e.id === 20)
    .sort((a, b) => Date.parse(b.timeCreated) - Date.parse(a.timeCreated));
  const services = native.signals
    .filter((s) => s.id.startsWith('windowsUpdate.service.'))
    .map((s) => s.rawData.displayName)
    .sort((a, b) => a.localeCompare(b, 'en'));
  return {
    badge,
    diagnoses: diagnoses.length,
    failures,
    codes: failures.map((e) => /0x[0-9a-f]{8}/i.exec(e.message)?.[0].toUpperCase() ?? '—'),
    services,
    status: rawOf(native, 'windowsUpdate.status'),
    cache: rawOf(native, 'windowsUpdate.softwareDistribution'),
  };
}

async function checkUpdates(region, native, where) {
  const want = updateExpectations(native);
  assert.equal(await region.locator('.inv-header .inv-badge').innerText(), want.badge, where);
  const shown = await tiles(region);
  assert.deepEqual(
    shown.map(([label]) => label),
    ['Last successful update', 'Pending restart', 'Windows Update service', 'Recent failures'],
  );
  assert.match(await region.locator('.inv-tile').first().innerText(), /\d+ days? ago/, where);
  assert.deepEqual(shown.slice(1), [
    ['Pending restart', want.status.pendingReboot ? 'Yes' : 'No', want.status.pendingReboot],
    ['Windows Update service', want.status.updateServiceStatus, false],
    ['Recent failures', String(want.failures.length), want.failures.length >= 3],
  ]);
  const rows = region.locator('.inv-table tbody tr');
  assert.equal(await rows.count(), Math.min(10, want.failures.length), where);
  assert.deepEqual(
    await rows.evaluateAll((cells) => cells.map((row) => row.children[1].textContent)),
    want.codes.slice(0, 10),
    `${where}: error codes, newest first`,
  );
  assert.deepEqual(
    await region.locator('.inv-row .inv-row-title').allInnerTexts(),
    want.services,
    `${where}: services by display name`,
  );
  assert.equal(await region.locator('.inv-diagnosis').count(), want.diagnoses, where);
  const cache = await region.getByRole('region', { name: 'Windows Update cache' }).innerText();
  assert.match(cache, new RegExp(`${want.cache.totalSizeMb}\\.\\d MB`), where);
  assert.match(cache, new RegExp(`\\b${want.cache.fileCount}\\b`), where);
}

async function checkWmi(region, native, where) {
  const raw = rawOf(native, 'wmi.health');
  const errors = raw.recentErrors ?? [];
  assert.deepEqual(
    await tiles(region),
    [
      ['WMI service', raw.service.state, raw.service.running === false || raw.service.disabled],
      ['Repository', raw.repository.state, raw.repository.state !== 'Consistent'],
      ['Core query', raw.cimv2Query.success ? 'Passed' : 'Failed', !raw.cimv2Query.success],
      ['Recent errors', String(raw.recentErrorCount ?? errors.length), false],
    ],
    where,
  );
  const wmiDiagnoses = native.diagnoses.filter((d) => d.id.startsWith('diagnosis.wmi.'));
  assert.equal(await region.locator('.inv-diagnosis').count(), wmiDiagnoses.length, where);
  const errorList = region.getByRole('region', { name: /^Recent WMI Activity errors/ });
  assert.match(
    await errorList.getByRole('heading').innerText(),
    new RegExp(`${errors.length} events`),
  );
  assert.equal(await errorList.getByRole('button').count(), Math.min(8, errors.length), where);
  const namespaces = region.getByRole('region', { name: 'Tested namespaces' });
  assert.equal(await namespaces.locator('li').count(), (raw.namespaces ?? []).length, where);
}

const servicingAreas = [
  [
    'Component store',
    ['componentStore.health', 'componentStore.dism.checkHealth', 'componentStore.dism.scanHealth'],
  ],
  ['CBS servicing', ['servicing.cbs.recentErrors']],
  ['System file integrity (SFC)', ['system.sfc.verifyOnly']],
  ['Windows Setup (Panther)', ['upgrade.panther.analysis']],
];
const servicingIds = new Set([
  'diagnosis.servicing.cbsRecentFailures',
  'diagnosis.system.sfcIntegrityViolations',
  'diagnosis.system.sfcVerifyFailed',
  'diagnosis.system.sfcVerifyTimedOut',
  'diagnosis.upgrade.pantherCompatibilityBlock',
  'diagnosis.upgrade.pantherDriverFailure',
  'diagnosis.upgrade.pantherFailure',
  'diagnosis.upgrade.pantherInsufficientStorage',
  'diagnosis.upgrade.pantherRollback',
  'diagnosis.upgrade.pantherServicingFailure',
]);

function plainKeys(raw) {
  return Object.entries(raw ?? {})
    .filter(([, value]) => value === null || ['string', 'number', 'boolean'].includes(typeof value))
    .slice(0, 8)
    .map(([key]) => key);
}

async function checkServicing(region, scan, where) {
  for (const [title, ids] of servicingAreas) {
    const card = region.getByRole('region', { name: title, exact: true });
    const raw = scan.signals.find((signal) => ids.includes(signal.id))?.rawData;
    const keys = plainKeys(raw);
    assert.deepEqual(await card.locator('dt').allInnerTexts(), keys, `${where}: ${title}`);
    if (keys.length === 0) {
      assert.match(await card.innerText(), /No data was collected for this area/, where);
    }
  }
  const servicing = scan.diagnoses.filter(
    (d) => d.id.startsWith('diagnosis.componentStore.') || servicingIds.has(d.id),
  );
  assert.equal(await region.locator('.inv-diagnosis').count(), servicing.length, where);
  if (servicing.length === 0) {
    assert.match(await region.innerText(), /No servicing issue detected/, where);
  }
}

const checks = { updates: checkUpdates, wmi: checkWmi, servicing: checkServicing };

for (const computer of ['servicing-pc', 'security-pc']) {
  test(`the three investigation views of ${computer}: data, axe light and dark`, async () => {
    const native = await nativeAnalysis(computer);
    await withShell(browser, { reducedMotion: 'reduce' }, async ({ page, faults }) => {
      await scanFromTopBar(page, computer);
      const found = {};
      for (const theme of ['light', 'dark']) {
        await chooseTheme(page, theme);
        for (const id of Object.keys(views)) {
          const region = await openView(page, id);
          const where = `${id} of ${computer}, ${theme}`;
          if (theme === 'light') await checks[id](region, native, where);
          await assertReadable(page, where);
          await audit(page, found, where);
          await picture(page, `${id}-${computer}-${theme}.png`);
        }
      }
      assert.deepEqual(found, {}, 'serious or critical violations');
      assert.deepEqual(faults, []);
    });
  });
}

function clipboardText(entry) {
  const field = (value) =>
    value === undefined || value === null || value === '' ? '—' : String(value);
  return [
    `Event ID: ${field(entry.id)}`,
    `Time: ${field(entry.timeCreated)}`,
    `Client machine: ${field(entry.clientMachine)}`,
    `User: ${field(entry.user)}`,
    `Client process ID: ${field(entry.clientProcessId)}`,
    `Namespace: ${field(entry.namespace)}`,
    `Result code: ${field(entry.resultCode)}`,
    `Operation: ${field(entry.operation)}`,
    `Query: ${field(entry.query)}`,
    '',
    entry.message ?? '',
  ].join('\n');
}

async function focusInside(page) {
  return page.evaluate(() => Boolean(document.activeElement?.closest('[role="dialog"]')));
}

test('the WMI event panel: focus in and back, Escape, backdrop, close, clipboard, axe', async () => {
  const computer = 'security-pc';
  await withShell(browser, { reducedMotion: 'reduce' }, async ({ app, page, faults }) => {
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], {
      origin: new URL(app.url).origin,
    });
    await scanFromTopBar(page, computer);
    // Collected times follow the scan's clock: the expectations come from the page's own scan.
    const { value: scan } = await app.invoke('load_latest_scan', { computerName: computer });
    const errors = rawOf(scan, 'wmi.health').recentErrors;
    assert.ok(errors.length >= 2, 'the simulator collects WMI Activity errors here');
    const region = await openView(page, 'wmi');
    const buttons = region
      .getByRole('region', { name: /^Recent WMI Activity errors/ })
      .getByRole('button');
    const dialog = page.getByRole('dialog', { name: 'WMI event details' });

    // Escape closes; the focus goes back to the event's button.
    await buttons.nth(0).click();
    await dialog.waitFor();
    assert.ok(await focusInside(page), 'the focus moves into the panel');
    assert.equal(
      await dialog.getByRole('heading', { level: 2 }).innerText(),
      `Event ${errors[0].id}`,
    );
    const panelText = await dialog.innerText();
    for (const value of [errors[0].clientMachine, errors[0].user, errors[0].resultCode]) {
      assert.ok(panelText.includes(value), `the panel shows ${value}`);
    }
    for (let presses = 0; presses < 6; presses += 1) {
      await page.keyboard.press('Tab');
      assert.ok(await focusInside(page), 'Tab stays in the panel');
    }
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
    assert.equal(
      await buttons.nth(0).evaluate((button) => button === document.activeElement),
      true,
      'the focus is back on the event',
    );

    // The backdrop closes.
    await buttons.nth(1).click();
    await dialog.waitFor();
    await page
      .getByRole('button', { name: 'Close event details' })
      .click({ position: { x: 40, y: 300 } });
    await dialog.waitFor({ state: 'detached' });
    assert.equal(await buttons.nth(1).evaluate((b) => b === document.activeElement), true);

    // Copying writes the event's details; the button says so until another event is opened.
    await buttons.nth(0).click();
    await dialog.getByRole('button', { name: 'Copy details' }).click();
    await dialog.getByRole('button', { name: 'Copied' }).waitFor();
    const copied = await page.evaluate(() => window.navigator.clipboard.readText());
    assert.equal(copied, clipboardText(errors[0]));

    await dialog.getByRole('button', { name: 'Close', exact: true }).click();
    await dialog.waitFor({ state: 'detached' });
    await buttons.nth(1).click();
    await dialog.getByRole('button', { name: 'Copy details' }).waitFor();
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });

    // The theme is chosen in the top bar, behind the panel: it is closed meanwhile.
    const found = {};
    for (const theme of ['light', 'dark']) {
      await chooseTheme(page, theme);
      await buttons.nth(0).click();
      await dialog.waitFor();
      await audit(page, found, `WMI panel, ${theme}`);
      await picture(page, `wmi-panel-${computer}-${theme}.png`, { fullPage: false });
      await page.keyboard.press('Escape');
      await dialog.waitFor({ state: 'detached' });
    }
    assert.deepEqual(found, {}, 'serious or critical violations');
    assert.deepEqual(faults, []);
  });
});

test('the investigation views and the WMI panel in French, axe light and dark', async () => {
  const computer = 'security-pc';
  await withShell(browser, { reducedMotion: 'reduce' }, async ({ page, faults }) => {
    await chooseLanguage(page, 'fr');
    await scanFromTopBar(page, computer);
    const found = {};
    for (const theme of ['light', 'dark']) {
      await chooseTheme(page, theme);
      for (const id of Object.keys(views)) {
        await openView(page, id, 'fr');
        const where = `${id} of ${computer} in French, ${theme}`;
        await assertReadable(page, where);
        await audit(page, found, where);
        await picture(page, `${id}-${computer}-fr-${theme}.png`);
      }
      const wmi = await openView(page, 'wmi', 'fr');
      await wmi
        .getByRole('region', { name: /^Erreurs WMI Activity récentes/ })
        .getByRole('button')
        .first()
        .click();
      const dialog = page.getByRole('dialog', { name: 'Détails de l’événement WMI' });
      await dialog.getByRole('button', { name: 'Copier les détails' }).waitFor();
      await audit(page, found, `WMI panel in French, ${theme}`);
      await picture(page, `wmi-panel-${computer}-fr-${theme}.png`, { fullPage: false });
      await dialog.getByRole('button', { name: 'Fermer', exact: true }).click();
      await dialog.waitFor({ state: 'detached' });
    }
    const updates = await (await openView(page, 'updates', 'fr')).innerText();
    assert.match(updates, /Évaluation Telvora/);
    assert.match(updates, /Services de mise à jour/);
    assert.match(await (await openView(page, 'wmi', 'fr')).innerText(), /État du dépôt/);
    assert.deepEqual(found, {}, 'serious or critical violations');
    assert.deepEqual(faults, []);
  });
});

test('at 700 pixels the three views and the panel fit the window', async () => {
  const computer = 'security-pc';
  const viewport = { width: 700, height: 900 };
  await withShell(browser, { viewport, reducedMotion: 'reduce' }, async ({ page, faults }) => {
    await scanFromTopBar(page, computer);
    for (const id of Object.keys(views)) {
      await page.getByRole('button', { name: 'Open navigation menu' }).click();
      await openView(page, id);
      await assertReadable(page, `${id} at 700 pixels`);
      await picture(page, `${id}-${computer}-light-700.png`);
    }
    await page.getByRole('button', { name: 'Open navigation menu' }).click();
    await openView(page, 'wmi');
    await page
      .getByRole('region', { name: /^Recent WMI Activity errors/ })
      .getByRole('button')
      .first()
      .click();
    await page.getByRole('dialog', { name: 'WMI event details' }).waitFor();
    await assertReadable(page, 'WMI panel at 700 pixels');
    await picture(page, `wmi-panel-${computer}-light-700.png`, { fullPage: false });
    assert.deepEqual(faults, []);
  });
});

// Holds each call of a host command until the test lets it through, so that the running state
// can be seen whatever the machine's pace.
async function holdCommand(page, name) {
  const waiting = [];
  await page.route(`**/__telvora/invoke/${name}`, (route) => {
    waiting.push(route);
  });
  return {
    async release() {
      await eventually(() => waiting.length > 0, `a call of ${name}`);
      await waiting.shift().continue();
    },
  };
}

function deepCard(page, title) {
  return page.getByRole('region', { name: title, exact: true });
}

async function storedSignalCounts(app, computer) {
  const { status, value } = await app.invoke('load_latest_scan', { computerName: computer });
  assert.equal(status, 200);
  const count = (id) => value.signals.filter((signal) => signal.id === id).length;
  return {
    scanId: value.scanId,
    dism: count('componentStore.dism.scanHealth'),
    sfc: count('system.sfc.verifyOnly'),
  };
}

test('both deep scans run twice from the overview, one signal each, before/after shown', async () => {
  const computer = 'servicing-pc';
  await withShell(browser, { reducedMotion: 'reduce' }, async ({ app, page, faults }) => {
    await scanFromTopBar(page, computer);
    await openOverview(page);
    const first = await storedSignalCounts(app, computer);
    assert.deepEqual([first.dism, first.sfc], [0, 0]);
    const dism = deepCard(page, 'Component store deep analysis');
    const sfc = deepCard(page, 'System file integrity analysis');
    const dismHold = await holdCommand(page, 'run_component_store_deep_scan');
    const sfcHold = await holdCommand(page, 'run_system_file_integrity_scan');

    // First DISM run: the button says it is running and cannot be pressed again.
    await dism.getByRole('button', { name: 'Run deep analysis' }).click();
    const running = dism.getByRole('button', { name: 'Running DISM ScanHealth…' });
    await running.waitFor();
    assert.equal(await running.isDisabled(), true);
    await dismHold.release();
    await dism.getByRole('button', { name: 'Run again' }).waitFor();
    await dism.getByText('The DISM ScanHealth result is included in this scan.').waitFor();
    await page.getByRole('region', { name: 'Before / After' }).waitFor();

    // Second DISM run and first SFC run at the same time: both results stay in the scan.
    await dism.getByRole('button', { name: 'Run again' }).click();
    await sfc.getByRole('button', { name: 'Run integrity analysis' }).click();
    await sfc.getByRole('button', { name: 'Running SFC VerifyOnly…' }).waitFor();
    await sfcHold.release();
    await dismHold.release();
    await dism.getByRole('button', { name: 'Run again' }).waitFor();
    await sfc.getByRole('button', { name: 'Run again' }).waitFor();

    // Second SFC run, followed away from the overview and back: it is still running there, and
    // its result lands once released.
    await sfc.getByRole('button', { name: 'Run again' }).click();
    await sfc.getByRole('button', { name: 'Running SFC VerifyOnly…' }).waitFor();
    await openView(page, 'updates');
    await page.getByRole('heading', { name: 'Advanced analysis' }).waitFor({ state: 'detached' });
    await openOverview(page);
    await sfc.getByRole('button', { name: 'Running SFC VerifyOnly…' }).waitFor();
    await sfcHold.release();
    await sfc.getByRole('button', { name: 'Run again' }).waitFor();
    await sfc.getByText('The SFC VerifyOnly result is included in this scan.').waitFor();
    assert.equal(await page.locator('.inv-deep-error').count(), 0);

    const stored = await storedSignalCounts(app, computer);
    assert.deepEqual(stored, { scanId: first.scanId, dism: 1, sfc: 1 });
    const history = await app.invoke('list_scan_history', { computerName: computer });
    assert.deepEqual(
      history.value.map((entry) => entry.scanId),
      [first.scanId],
      'the updated scan replaces its history entry',
    );

    // The servicing view shows the new evidence.
    const servicing = await openView(page, 'servicing');
    const scan = (await app.invoke('load_latest_scan', { computerName: computer })).value;
    await checkServicing(servicing, scan, 'servicing after the deep scans');
    assert.match(
      await servicing.getByRole('region', { name: 'System file integrity (SFC)' }).innerText(),
      /integrityViolations/,
    );

    await openOverview(page);
    const found = {};
    for (const theme of ['light', 'dark']) {
      await chooseTheme(page, theme);
      await audit(page, found, `overview with deep scans, ${theme}`);
      await picture(page, `overview-deep-scans-${computer}-${theme}.png`);
    }
    assert.deepEqual(found, {}, 'serious or critical violations');
    assert.deepEqual(faults, []);
  });
});
