// The explorers of installed applications, services and drivers on the default computer and on
// one with thousands of each: collected from the host once per scan and again on refresh, shown
// with the figures the collectors' documents give, searchable, filterable, sortable, with their
// details panels; the application reliability panel hands a problem to the problem drawer; no
// serious accessibility violation, light or dark, and once in French; pictures in
// build/screenshots for people to look at.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { seriousViolations } from './support/accessibilityAudit.mjs';
import { launchChromium } from './support/chromiumPage.mjs';
import { eventually } from './support/eventually.mjs';
import { withShell } from './support/shellSession.mjs';
import { scanFromTopBar } from './support/topBarScan.mjs';
import { chooseTheme } from './support/pageTheme.mjs';
import { openSection } from './support/pageNavigation.mjs';

const screenshots = fileURLToPath(new URL('../../build/screenshots/', import.meta.url));
// Past this many rows a table draws only what is on screen.
const virtualizeFrom = 200;

let browser;
before(async () => {
  browser = await launchChromium();
  mkdirSync(screenshots, { recursive: true });
});
after(async () => {
  await browser?.close();
});

const commands = {
  applications: 'get_installed_applications',
  services: 'get_services_inventory',
  drivers: 'get_drivers_inventory',
};

// How often the page asked the host for each inventory.
function countInventoryRequests(page) {
  const counts = Object.fromEntries(Object.values(commands).map((command) => [command, 0]));
  page.on('request', (request) => {
    const match = /\/__telvora\/invoke\/(\w+)$/.exec(request.url());
    if (match && match[1] in counts) counts[match[1]] += 1;
  });
  return counts;
}

function inventoryAnswer(page, kind) {
  // The simulator takes its time over thousands of entries on a busy machine.
  return page.waitForResponse(
    (response) => response.url().endsWith(`/__telvora/invoke/${commands[kind]}`),
    { timeout: 180_000 },
  );
}

// Opens an explorer and answers the inventory document the host handed over for it, as the
// collector printed it: the answer to the request it makes, or to the one made already.
async function openExplorer(page, label, kind, answered = inventoryAnswer(page, kind)) {
  await openSection(page, label);
  const text = JSON.parse(await (await answered).text());
  assert.equal(typeof text, 'string', `the ${kind} inventory comes as JSON text`);
  await page.locator(`[data-view="${kind}"] .explorer-table`).waitFor();
  return JSON.parse(text);
}

async function audit(page, found, state, picture) {
  for (const theme of ['light', 'dark']) {
    await chooseTheme(page, theme);
    const overflow = await page.evaluate(
      () => document.documentElement.scrollWidth - document.documentElement.clientWidth,
    );
    assert.equal(overflow, 0, `${state}, ${theme}: nothing scrolls sideways`);
    found[`${state}, ${theme}`] = await seriousViolations(page);
    if (picture) {
      await page.screenshot({ path: join(screenshots, `${picture}-${theme}.png`), fullPage: true });
    }
  }
}

// A details panel covers the theme button: each theme is chosen before the panel opens.
async function auditPanel(page, found, state, open, picture) {
  for (const theme of ['light', 'dark']) {
    await chooseTheme(page, theme);
    const panel = await open();
    found[`${state}, ${theme}`] = await seriousViolations(page);
    if (picture) await page.screenshot({ path: join(screenshots, `${picture}-${theme}.png`) });
    await page.keyboard.press('Escape');
    await panel.waitFor({ state: 'detached' });
  }
}

function assertNoViolations(found) {
  const failing = Object.entries(found).filter(([, violations]) => violations.length > 0);
  assert.deepEqual(
    failing.map(([state]) => state),
    [],
    `serious or critical violations:\n${JSON.stringify(Object.fromEntries(failing), null, 2)}`,
  );
}

const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
const text = (value) => (typeof value === 'string' ? value : '');
const collator = new Intl.Collator('en', { numeric: true, sensitivity: 'base' });

function entriesOf(document, list, first, second) {
  return document[list].filter(
    (entry) =>
      isObject(entry) && typeof entry[first] === 'string' && typeof entry[second] === 'string',
  );
}

// The test's own reading of a search: any field, lower-cased, holds the query.
function searched(entries, fields, query) {
  return entries.filter((entry) =>
    fields(entry).some((field) => text(field).toLowerCase().includes(query)),
  );
}

// The index of the entry that comes first under a comparison, ties to the earlier entry.
function firstBy(entries, compare) {
  return entries.reduce((kept, entry) => (compare(entry, kept) < 0 ? entry : kept));
}

const table = (page) => page.locator('.explorer-table');
const drawnRows = (page) => page.locator('.explorer-table tbody tr:not(.explorer-spacer)');

async function visibleCount(page) {
  const line = await page.locator('.explorer-visible').innerText();
  const match = /^(\d+) (shown|affichés|affichées)/.exec(line);
  assert.ok(match, `the visible line says how many rows are shown: ${line}`);
  return Number(match[1]);
}

async function tileValue(page, label) {
  return page
    .locator('.explorer-tile', { has: page.getByText(label, { exact: true }) })
    .locator('.explorer-tile-value')
    .innerText();
}

// Every row is announced, and a long inventory draws only what is on screen.
async function assertRows(page, count, what) {
  assert.equal(await table(page).getAttribute('aria-rowcount'), String(count + 1), what);
  const drawn = await drawnRows(page).count();
  if (count >= virtualizeFrom) assert.ok(drawn < 120, `${what}: only the rows on screen drawn`);
  else assert.equal(drawn, count, `${what}: every row drawn`);
}

async function search(page, query, expected, what) {
  await page.getByRole('searchbox').fill(query);
  await eventually(
    async () => (await visibleCount(page)) === expected,
    `${what}: ${expected} rows`,
  );
  if (expected > 0) await assertRows(page, expected, what);
}

async function firstRowText(page) {
  return (await drawnRows(page).first().locator('td').first().innerText()).split('\n')[0];
}

async function sortBy(page, heading, direction) {
  const header = page.getByRole('columnheader', { name: new RegExp(`^${heading}`) });
  await header.getByRole('button').click();
  await eventually(
    async () => (await header.getAttribute('aria-sort')) === direction,
    `${heading} sorted ${direction}`,
  );
  assert.match(await header.innerText(), direction === 'ascending' ? / ↑$/ : / ↓$/);
}

const focusedText = (page) => page.evaluate(() => document.activeElement?.textContent ?? '');

// Leaving the section and coming back reuses the scan's inventory; refresh collects again.
async function revisitAndRefresh(page, label, kind, counts, before) {
  await openSection(page, 'Overview');
  await page.locator('#overview-title').waitFor();
  await openSection(page, label);
  await table(page).waitFor();
  assert.equal(counts[commands[kind]], before, `${kind}: a second visit asks the host nothing`);
  const refreshed = inventoryAnswer(page, kind);
  await page.getByRole('button', { name: 'Refresh' }).click();
  await refreshed;
  await page.getByRole('button', { name: 'Refresh' }).and(page.locator(':enabled')).waitFor();
  assert.equal(counts[commands[kind]], before + 1, `${kind}: refresh collects again`);
}

async function checkApplications(page, computer, counts, found) {
  const before = counts[commands.applications];
  const document = await openExplorer(page, 'Applications', 'applications');
  assert.equal(counts[commands.applications], before + 1, 'applications: one collection');
  const applications = entriesOf(document, 'applications', 'id', 'name');
  const users = applications.filter((entry) => entry.scope === 'user').length;
  assert.equal(await tileValue(page, 'Installed'), String(applications.length));
  assert.equal(await tileValue(page, 'Machine scope'), String(applications.length - users));
  assert.equal(await tileValue(page, 'User scope'), String(users));
  await page
    .getByText(`${applications.length} applications detected on ${document.computerName}`)
    .waitFor();
  await assertRows(page, applications.length, 'applications');
  const byName = (left, right) => collator.compare(left.name, right.name);
  assert.equal(await firstRowText(page), firstBy(applications, byName).name, 'sorted by name');
  await audit(page, found, `applications ${computer}`, `explorer-applications-${computer}`);

  await sortBy(page, 'Name', 'descending');
  assert.equal(
    await firstRowText(page),
    firstBy(applications, (left, right) => byName(right, left)).name,
  );
  await sortBy(page, 'Publisher', 'ascending');
  const publisher = firstBy(applications, (left, right) =>
    collator.compare(text(left.publisher).trim(), text(right.publisher).trim()),
  );
  assert.equal(await firstRowText(page), publisher.name, 'sorted by publisher');

  const query = 'microsoft visual c++';
  const fields = (entry) => [entry.name, entry.version, entry.publisher];
  await search(page, ` Microsoft Visual C++ `, searched(applications, fields, query).length, query);
  await search(page, 'no application is called this', 0, 'no match');
  await page.getByText('No application matches this search.').waitFor();
  await page.getByRole('searchbox').fill('');
  await revisitAndRefresh(page, 'Applications', 'applications', counts, before + 1);
}

async function checkReliability(page, computer, found) {
  const panel = page.getByRole('region', { name: 'Application reliability' });
  if (computer !== 'localhost') {
    await panel.getByText('Stable', { exact: true }).waitFor();
    return;
  }
  // ms-teams.exe fails again and again and the scan's diagnosis names it, but no problem of the
  // scan holds that diagnosis (no root-cause rule groups it): its incident panel opens, with
  // Telvora's assessment.
  await panel.getByText('Review', { exact: true }).waitFor();
  await panel.getByText('Telvora assessment').waitFor();
  await panel.getByRole('button', { name: 'ms-teams.exe — Open incident details' }).click();
  const teams = page.getByRole('dialog', { name: 'ms-teams.exe' });
  await teams.waitFor();
  const teamsShown = await teams.innerText();
  for (const expected of [
    'Recurring',
    '4 failures',
    'ms-teams.exe is repeatedly crashing or hanging',
    'Why Telvora thinks so',
    'Application hang',
    'Estimated time: 10–30 minutes',
  ]) {
    assert.ok(teamsShown.includes(expected), `the ms-teams.exe incident panel shows ${expected}`);
  }
  assert.equal(await page.locator('.drawer-panel').count(), 0, 'no problem drawer');
  await page.keyboard.press('Escape');
  await teams.waitFor({ state: 'detached' });

  // Code.exe failed once: its own incident panel.
  const code = panel.getByRole('button', { name: 'Code.exe — Open incident details' });
  const openIncident = async () => {
    await code.click();
    const incident = page.getByRole('dialog', { name: 'Code.exe' });
    await incident.waitFor();
    return incident;
  };
  const incident = await openIncident();
  const shown = await incident.innerText();
  for (const expected of [
    'Incident',
    '1 failure',
    'Application crash',
    'Application Error · Event 1000',
    'Check that the application is up to date',
  ]) {
    assert.ok(shown.includes(expected), `the incident panel shows ${expected}`);
  }
  assert.ok(!shown.includes('Why Telvora thinks so'), 'no assessment about another application');
  assert.doesNotMatch(shown, /undefined|NaN|null|\[object/);
  assert.match(await focusedText(page), /Close/, 'focus moves into the incident panel');
  await page.keyboard.press('Escape');
  await incident.waitFor({ state: 'detached' });
  assert.match(await focusedText(page), /Code\.exe/, 'focus back on the application');
  await auditPanel(page, found, 'incident panel', openIncident, 'explorer-incident-localhost');
}

const serviceRank = {
  criticalDisabled: 0,
  criticalStopped: 1,
  automaticStoppedReview: 2,
  unknown: 3,
  disabled: 4,
  manualStoppedNormal: 5,
  healthy: 6,
};

function assessed(service) {
  const critical = service.isTelvoraCritical === true;
  const { state, startMode } = service;
  if (critical && startMode === 'Disabled') return 'criticalDisabled';
  if (state === 'Running') return 'healthy';
  if (startMode === 'Disabled') return 'disabled';
  if (state === 'Stopped' && startMode === 'Manual') return 'manualStoppedNormal';
  if (critical && state === 'Stopped' && startMode === 'Auto') return 'criticalStopped';
  if (state === 'Stopped' && startMode === 'Auto') return 'automaticStoppedReview';
  return 'unknown';
}

async function checkServices(page, computer, counts, found) {
  const before = counts[commands.services];
  const document = await openExplorer(page, 'Services', 'services');
  assert.equal(counts[commands.services], before + 1, 'services: one collection');
  const services = entriesOf(document, 'services', 'name', 'displayName');
  const review = services.filter((service) => serviceRank[assessed(service)] <= 2);
  assert.equal(await tileValue(page, 'Services'), String(services.length));
  assert.equal(
    await tileValue(page, 'Running'),
    String(services.filter((service) => service.state === 'Running').length),
  );
  assert.equal(await tileValue(page, 'To review'), String(review.length));
  await assertRows(page, services.length, 'services');
  const byAssessment = (left, right) =>
    serviceRank[assessed(left)] - serviceRank[assessed(right)] ||
    collator.compare(left.displayName, right.displayName);
  assert.equal(await firstRowText(page), firstBy(services, byAssessment).displayName);
  await audit(page, found, `services ${computer}`, `explorer-services-${computer}`);

  await page.getByRole('button', { name: 'To review', exact: true }).click();
  await eventually(async () => (await visibleCount(page)) === review.length, 'services to review');
  const fields = (entry) => [entry.displayName, entry.name, entry.description, entry.startName];
  const query = computer === 'localhost' ? 'windows' : 'contoso line monitor agent 1';
  await search(
    page,
    query.toUpperCase(),
    searched(review, fields, query).length,
    `review ${query}`,
  );
  await page.getByRole('button', { name: 'All', exact: true }).click();
  const matching = searched(services, fields, query);
  await search(page, query, matching.length, query);
  await sortBy(page, 'Name', 'ascending');
  const byName = (left, right) => collator.compare(left.displayName, right.displayName);
  assert.equal(await firstRowText(page), firstBy(matching, byName).displayName);
  await sortBy(page, 'Name', 'descending');
  const last = firstBy(matching, (left, right) => byName(right, left));
  assert.equal(await firstRowText(page), last.displayName);

  // The first row in full; Escape closes and gives the focus back to the row.
  const openFirst = async () => {
    await drawnRows(page).first().click();
    const panel = page.getByRole('dialog', { name: last.displayName });
    await panel.waitFor();
    return panel;
  };
  const panel = await openFirst();
  const shown = await panel.innerText();
  assert.ok(shown.toLowerCase().includes('service details') && shown.includes(last.name));
  assert.ok(shown.includes('Telvora assessment'));
  assert.doesNotMatch(shown, /undefined|NaN|null|\[object/);
  await page.keyboard.press('Escape');
  await panel.waitFor({ state: 'detached' });
  assert.ok((await focusedText(page)).startsWith(last.displayName), 'focus back on the row');
  // The backdrop closes it too.
  await openFirst();
  await page.mouse.click(20, 450);
  await page.getByRole('dialog').waitFor({ state: 'detached' });
  await auditPanel(page, found, `service panel ${computer}`, openFirst);

  await page.getByRole('searchbox').fill('');
  await revisitAndRefresh(page, 'Services', 'services', counts, before + 1);
}

const driverRank = { deviceError: 0, unsignedReview: 1, disabled: 2, unknown: 3, healthy: 4 };

async function checkDrivers(page, computer, counts, found, answered) {
  const before = counts[commands.drivers] - (answered ? 1 : 0);
  const document = await openExplorer(page, 'Drivers', 'drivers', answered ?? undefined);
  assert.equal(counts[commands.drivers], before + 1, 'drivers: one collection');
  const drivers = entriesOf(document, 'drivers', 'id', 'deviceName');
  const errors = drivers.filter((driver) => driver.assessment === 'deviceError');
  const unsigned = drivers.filter((driver) => driver.assessment === 'unsignedReview');
  assert.equal(await tileValue(page, 'Installed drivers'), String(drivers.length));
  assert.equal(await tileValue(page, 'Needs attention'), String(errors.length + unsigned.length));
  assert.equal(await tileValue(page, 'Device errors'), String(errors.length));
  await assertRows(page, drivers.length, 'drivers');
  const byRank = (left, right) =>
    (driverRank[left.assessment] ?? 3) - (driverRank[right.assessment] ?? 3);
  assert.equal(await firstRowText(page), firstBy(drivers, byRank).deviceName);
  await audit(page, found, `drivers ${computer}`, `explorer-drivers-${computer}`);

  // Every hardware id is searched.
  const hardwareId = drivers.find((driver) => driver.hardwareIds?.length > 1).hardwareIds[1];
  const query = hardwareId.toLowerCase();
  const fields = (driver) => [
    driver.deviceName,
    driver.deviceClass,
    driver.manufacturer,
    driver.provider,
    driver.version,
    driver.infName,
    driver.driverName,
    driver.deviceId,
    ...(driver.hardwareIds ?? []),
  ];
  await search(page, hardwareId, searched(drivers, fields, query).length, hardwareId);
  await page.getByRole('searchbox').fill('');

  await page.getByRole('button', { name: 'Device errors', exact: true }).click();
  if (errors.length === 0) {
    await page.getByText('No driver matches this search or filter.').waitFor();
    await page.getByRole('button', { name: 'All', exact: true }).click();
    await sortBy(page, 'Device', 'ascending');
    return;
  }
  await eventually(async () => (await visibleCount(page)) === errors.length, 'device errors');
  await sortBy(page, 'Device', 'ascending');
  const first = firstBy(errors, (left, right) =>
    collator.compare(left.deviceName, right.deviceName),
  );
  const openFirst = async () => {
    await drawnRows(page).first().getByRole('button').click();
    const panel = page.getByRole('dialog', { name: first.deviceName });
    await panel.waitFor();
    return panel;
  };
  const panel = await openFirst();
  const shown = await panel.innerText();
  assert.ok(shown.includes('Windows reports a device problem'));
  assert.match(shown, new RegExp(`Config Manager error ${first.configManagerErrorCode}: `));
  assert.doesNotMatch(shown, /undefined|NaN|null|\[object/);
  // The backdrop, named for assistive technology, closes it.
  assert.equal(await page.getByRole('button', { name: 'Close driver details' }).count(), 1);
  await page.mouse.click(20, 450);
  await panel.waitFor({ state: 'detached' });
  await auditPanel(
    page,
    found,
    `driver panel ${computer}`,
    openFirst,
    `explorer-driver-panel-${computer}`,
  );
  await page.getByRole('button', { name: 'All', exact: true }).click();
  await revisitAndRefresh(page, 'Drivers', 'drivers', counts, before + 1);
}

test('each explorer on two computers: collected on demand, searched, filtered, sorted, opened', async () => {
  await withShell(browser, {}, async ({ page, faults }) => {
    const counts = countInventoryRequests(page);
    const found = {};
    let driversOfNewScan = null;
    for (const computer of ['localhost', 'inventory-pc']) {
      const driversBefore = counts[commands.drivers];
      // The drivers section of the first computer stays open during the second scan: it follows
      // the new scan at once.
      if (computer !== 'localhost') driversOfNewScan = inventoryAnswer(page, 'drivers');
      await scanFromTopBar(page, computer);
      if (driversOfNewScan) {
        await eventually(
          () => counts[commands.drivers] === driversBefore + 1,
          'the open drivers section collects the new scan',
        );
      }
      await checkApplications(page, computer, counts, found);
      await checkReliability(page, computer, found);
      await checkServices(page, computer, counts, found);
      await checkDrivers(page, computer, counts, found, driversOfNewScan);
    }

    // Once in French: the services of the large computer and one of them in full.
    await page.getByRole('combobox', { name: 'Language' }).selectOption('fr');
    await openSection(page, 'Services');
    await page.getByRole('heading', { level: 1, name: 'Services Windows' }).waitFor();
    await chooseTheme(page, 'light');
    found['services in French'] = await seriousViolations(page);
    await drawnRows(page).first().click();
    await page.getByRole('dialog').getByText('Détails du service').waitFor();
    found['service panel in French'] = await seriousViolations(page);
    await page.keyboard.press('Escape');

    assertNoViolations(found);
    assert.deepEqual(faults, []);
  });
});

test('an inventory that cannot be collected says why, and retry asks the host again', async () => {
  await withShell(browser, {}, async ({ page, faults }) => {
    const counts = countInventoryRequests(page);
    await scanFromTopBar(page, 'offline-pc');
    await openSection(page, 'Services');
    const failure = page.getByRole('alert').filter({ hasText: 'could not be loaded' });
    await failure.waitFor();
    assert.match(await failure.innerText(), /Services inventory collection failed: .*offline-pc/is);
    assert.equal(counts[commands.services], 1);
    await failure.getByRole('button', { name: 'Retry' }).click();
    await eventually(() => counts[commands.services] === 2, 'retry collects again');
    await failure.waitFor();

    await openSection(page, 'Applications');
    await page.getByRole('alert').filter({ hasText: 'could not be loaded' }).waitFor();
    await page
      .getByRole('region', { name: 'Application reliability' })
      .getByText('Application reliability data is not available in this scan.', { exact: false })
      .waitFor();
    const found = {};
    await audit(page, found, 'failed inventory', 'explorer-failure-offline-pc');
    assertNoViolations(found);
    assert.deepEqual(faults, []);
  });
});
