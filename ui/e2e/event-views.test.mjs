// The event log workspace and the recent changes timeline on every simulated computer: what the
// scan collected is all there, searchable, openable, grouped by day and filterable; no serious
// accessibility violation, light or dark; pictures in build/screenshots for people to look at.
import assert from 'node:assert/strict';
import { mkdirSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { seriousViolations } from './support/accessibilityAudit.mjs';
import { launchChromium } from './support/chromiumPage.mjs';
import { eventually } from './support/eventually.mjs';
import { withShell } from './support/shellSession.mjs';
import { scanFromTopBar } from './support/topBarScan.mjs';
import { chooseTheme } from './support/pageTheme.mjs';
import { escapeRegExp, openSection } from './support/pageNavigation.mjs';

const screenshots = fileURLToPath(new URL('../../build/screenshots/', import.meta.url));
const profileFolder = new URL('../../sim/profiles/', import.meta.url);
const computers = readdirSync(profileFolder)
  .filter((file) => file.endsWith('.json'))
  .map((file) => JSON.parse(readFileSync(new URL(file, profileFolder), 'utf8')).profile)
  .sort();

// Past this many rows a list draws only what is on screen.
const virtualizeFrom = 200;

let browser;
before(async () => {
  browser = await launchChromium();
  mkdirSync(screenshots, { recursive: true });
});
after(async () => {
  await browser?.close();
});

// Scans from the top bar and returns the payload the page analysed, as the host handed it over.
async function scanAndReadPayload(page, computer) {
  const answered = page.waitForResponse((response) =>
    response.url().endsWith('/__telvora/invoke/get_telvora_scan_result'),
  );
  await scanFromTopBar(page, computer);
  const text = JSON.parse(await (await answered).text());
  assert.equal(typeof text, 'string', 'the scan result is the payload text');
  return JSON.parse(text);
}

function rawDataOf(payload, id) {
  const signal = payload.signals.find((candidate) => candidate.id === id);
  const rawData = signal?.rawData;
  return rawData && typeof rawData === 'object' && !Array.isArray(rawData) ? rawData : {};
}

const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
const listOf = (value) => (Array.isArray(value) ? value.filter(isObject) : []);

function collectedEvents(payload) {
  const rawData = rawDataOf(payload, 'eventLog.system.recentCriticalErrors');
  return [...listOf(rawData.errorEvents), ...listOf(rawData.warningEvents)];
}

// The test's own reading of which collected events are important: unexpected shutdowns,
// kernel power losses, hardware errors and Windows Update failures.
function isImportant(event) {
  return (
    (event.providerName === 'EventLog' && event.id === 6008) ||
    (event.providerName === 'Microsoft-Windows-Kernel-Power' && event.id === 41) ||
    event.providerName === 'Microsoft-Windows-WHEA-Logger' ||
    (event.providerName === 'Microsoft-Windows-WindowsUpdateClient' && event.id === 20)
  );
}

function changeCategory(kind) {
  if (kind === 'windowsUpdate') return 'windowsUpdate';
  if (kind.startsWith('application')) return 'application';
  if (kind === 'driverOrDevice') return 'driver';
  if (kind.includes('Restart') || kind === 'restart') return 'restart';
  if (kind.includes('Shutdown') || kind === 'shutdown') return 'shutdown';
  return 'system';
}

// What the timeline should hold: category, time and English title of every expected item.
function expectedTimeline(payload) {
  const items = [];
  for (const change of listOf(rawDataOf(payload, 'system.recentChanges').changes)) {
    if (!change.observedAt) continue;
    const kind = typeof change.kind === 'string' ? change.kind : '';
    items.push([changeCategory(kind), change.observedAt, change.title || 'System change']);
  }
  for (const application of listOf(rawDataOf(payload, 'applications.reliability').applications)) {
    for (const incident of listOf(application.recentEvents)) {
      if (!incident.observedAt || !['crash', 'hang'].includes(incident.kind)) continue;
      const name = incident.applicationName || application.applicationName || 'Application';
      const title = incident.kind === 'hang' ? `${name} stopped responding` : `${name} crashed`;
      items.push(['applicationFailure', incident.observedAt, title]);
    }
  }
  for (const error of listOf(rawDataOf(payload, 'devices.hardwareReliability').wheaEvents)) {
    if (error.observedAt)
      items.push(['hardware', error.observedAt, 'Windows hardware error recorded']);
  }
  const seen = new Set();
  return items
    .filter((item) => !seen.has(item.join('|')) && seen.add(item.join('|')))
    .sort((left, right) => Date.parse(right[1]) - Date.parse(left[1]));
}

const fullDate = new Intl.DateTimeFormat('en-US', { dateStyle: 'full' });

// Rows of a list, whether all drawn or only those on screen: the count it announces.
async function announcedRowCount(list) {
  const rows = list.locator(':scope > li');
  const drawn = await rows.count();
  if (drawn === 0) return 0;
  const setSize = await rows.first().getAttribute('aria-setsize');
  return setSize === null ? drawn : Number(setSize);
}

function tileValue(page, label) {
  return page
    .locator('.event-tile', { has: page.getByText(label, { exact: true }) })
    .locator('.event-tile-value')
    .innerText();
}

async function auditAndPicture(page, found, state, picture) {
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

function assertNoViolations(found) {
  const failing = Object.entries(found).filter(([, violations]) => violations.length > 0);
  assert.deepEqual(
    failing.map(([state]) => state),
    [],
    `serious or critical violations:\n${JSON.stringify(Object.fromEntries(failing), null, 2)}`,
  );
}

const focusedText = (page) => page.evaluate(() => document.activeElement?.textContent ?? '');

async function checkEventWorkspace(page, computer, payload, found) {
  const events = collectedEvents(payload);
  await openSection(page, 'Event Logs');
  await page.getByRole('heading', { level: 1, name: 'Event logs' }).waitFor();
  const list = page.getByRole('list', { name: 'Event logs' });

  assert.equal(await tileValue(page, 'Collected events'), String(events.length), 'total tile');
  assert.equal(await tileValue(page, 'Important'), String(events.filter(isImportant).length));
  if (events.length === 0) {
    await page.getByText('No event matches this search.').waitFor();
  } else {
    assert.equal(await announcedRowCount(list), events.length, 'every collected event is listed');
    if (events.length >= virtualizeFrom) {
      assert.ok((await list.locator(':scope > li').count()) < 100, 'only rows on screen drawn');
    }
  }

  const attention = page.getByRole('region', { name: 'Attention required' });
  const important = events.filter(isImportant);
  if (important.length === 0) {
    assert.equal(await attention.count(), 0, 'no attention card without an important event');
  } else {
    const latest = important.reduce((kept, event) =>
      event.timeCreated > kept.timeCreated ? event : kept,
    );
    assert.match(
      await attention.innerText(),
      new RegExp(
        `^Attention required\\n[\\s\\S]*${escapeRegExp(`${latest.providerName} · Event ${latest.id} · `)}`,
      ),
    );
  }
  await auditAndPicture(page, found, 'event logs', `event-logs-${computer}`);
  if (events.length === 0) return;

  // An event found by its id, opened in the panel with its whole message.
  const sought = events.reduce((kept, event) =>
    String(event.message ?? '').length > String(kept.message ?? '').length ? event : kept,
  );
  const query = String(sought.id);
  const matching = events.filter((event) =>
    [event.providerName ?? '', event.message ?? '', String(event.id ?? '')].some((field) =>
      String(field).toLowerCase().includes(query),
    ),
  );
  await page
    .getByRole('searchbox', { name: 'Search provider, event ID or message…' })
    .fill(` ${query} `);
  await eventually(
    async () => (await announcedRowCount(list)) === matching.length,
    `${matching.length} events found by the id ${query}`,
  );
  const row = list
    .getByRole('button')
    .filter({ hasText: `Event ${query} · ` })
    .first();
  await row.focus();
  await page.keyboard.press('Enter');
  const panel = page.getByRole('dialog');
  await panel.waitFor();
  assert.equal(await focusedText(page), 'Close', 'focus moves into the panel');
  const shownMessage = await panel.locator('pre').innerText();
  const sameId = events.filter((event) => String(event.id) === query);
  assert.ok(
    sameId.some((event) => event.message === shownMessage),
    `the panel shows a whole collected message of event ${query}: ${shownMessage.slice(0, 80)}`,
  );
  await page.keyboard.press('Escape');
  await panel.waitFor({ state: 'detached' });
  assert.match(await focusedText(page), new RegExp(`Event ${query} · `), 'focus back on the row');

  // The open panel covers the theme button: each theme is chosen before the panel opens.
  for (const theme of ['light', 'dark']) {
    await chooseTheme(page, theme);
    await row.click();
    await panel.waitFor();
    found[`event panel, ${theme}`] = await seriousViolations(page);
    if (theme === 'light') await panel.getByRole('button', { name: 'Close' }).click();
    else await page.mouse.click(20, 450);
    await panel.waitFor({ state: 'detached' });
  }

  await page.getByRole('searchbox').fill('no event says this, surely');
  await page.getByText('No event matches this search.').waitFor();
  await page.getByRole('searchbox').fill('');
}

async function checkTimeline(page, computer, payload, found) {
  const expected = expectedTimeline(payload);
  await openSection(page, 'Recent changes');
  await page.getByRole('heading', { level: 1, name: 'Recent changes timeline' }).waitFor();
  const list = page.getByRole('list', { name: 'Recent changes timeline' });

  assert.equal(await tileValue(page, 'Timeline events'), String(expected.length));
  const days = [];
  for (const [, observedAt] of expected) {
    const day = fullDate.format(new Date(observedAt));
    if (days.at(-1) !== day) days.push(day);
  }
  if (expected.length === 0) {
    await page.getByText('No recent change matches this filter.').waitFor();
  } else if (expected.length + days.length < virtualizeFrom) {
    const headings = await list.getByRole('heading', { level: 2 }).allInnerTexts();
    assert.deepEqual(headings, days, 'one heading per day, newest first');
    assert.equal(await list.locator('.timeline-item').count(), expected.length);
    const firstTitle = await list.locator('.timeline-title').first().innerText();
    assert.equal(firstTitle, expected[0][2], 'the newest item first');
  } else {
    assert.equal(await announcedRowCount(list), expected.length + days.length);
  }

  for (const [filter, categories] of [
    ['Restarts', ['restart']],
    ['App incidents', ['applicationFailure']],
    ['Windows Update', ['windowsUpdate']],
    ['Hardware', ['hardware']],
  ]) {
    const button = page.getByRole('button', { name: filter, exact: true });
    await button.click();
    assert.equal(await button.getAttribute('aria-pressed'), 'true');
    const kept = expected.filter(([category]) => categories.includes(category));
    if (kept.length === 0) {
      await page.getByText('No recent change matches this filter.').waitFor();
      continue;
    }
    const items = list.locator('.timeline-item');
    if (kept.length < virtualizeFrom / 2) {
      await eventually(
        async () => (await items.count()) === kept.length,
        `${filter}: ${kept.length}`,
      );
      const titles = await list.locator('.timeline-title').allInnerTexts();
      assert.deepEqual(
        titles,
        kept.map(([, , title]) => title),
        `${filter} keeps its items`,
      );
    }
  }
  await page.getByRole('button', { name: 'All', exact: true }).click();
  await auditAndPicture(page, found, 'timeline', `timeline-${computer}`);
}

for (const computer of computers) {
  test(`${computer}: event log workspace and recent changes timeline`, async () => {
    await withShell(browser, { reducedMotion: 'reduce' }, async ({ page, faults }) => {
      const payload = await scanAndReadPayload(page, computer);
      const found = {};
      await checkEventWorkspace(page, computer, payload, found);
      await checkTimeline(page, computer, payload, found);
      assertNoViolations(found);
      assert.deepEqual(faults, []);
    });
  });
}

test('French: timeline titles translated, both views and the panel accessible', async () => {
  await withShell(browser, { reducedMotion: 'reduce' }, async ({ page, faults }) => {
    await page.getByRole('combobox', { name: /^(Language|Langue)$/ }).selectOption('fr');
    await eventually(
      async () => (await page.evaluate(() => document.documentElement.lang)) === 'fr',
      'the page speaks French',
    );
    await scanFromTopBar(page, 'performance');
    const found = {};

    await openSection(page, 'Changements récents');
    await page
      .getByRole('heading', { level: 1, name: 'Timeline des changements récents' })
      .waitFor();
    const titles = await page.locator('.timeline-title').allInnerTexts();
    for (const title of [
      'Redémarrage inattendu détecté',
      'Arrêt inattendu détecté',
      'Configuration pilote ou périphérique modifiée',
      'Erreur matérielle Windows enregistrée',
      'acad.exe a planté',
      'MATLAB.exe ne répond plus',
    ]) {
      assert.ok(titles.includes(title), `${title} in ${JSON.stringify(titles)}`);
    }
    assert.ok(!titles.some((title) => / (crashed|stopped responding)$/.test(title)));
    await page.getByRole('button', { name: 'Redémarrages', exact: true }).click();
    assert.deepEqual(await page.locator('.timeline-chip').allInnerTexts(), ['Redémarrage']);
    await page.getByRole('button', { name: 'Tous', exact: true }).click();
    await auditAndPicture(page, found, 'fr timeline', null);

    await openSection(page, 'Journaux d’événements');
    await page.getByRole('heading', { level: 1, name: 'Journaux d’événements' }).waitFor();
    await page.getByRole('region', { name: 'Nécessite votre attention' }).waitFor();
    assert.equal(await tileValue(page, 'Importants'), '8');
    await auditAndPicture(page, found, 'fr event logs', null);
    const panel = page.getByRole('dialog', { name: 'Microsoft-Windows-WHEA-Logger' });
    for (const theme of ['light', 'dark']) {
      await chooseTheme(page, theme);
      await page
        .getByRole('region', { name: 'Nécessite votre attention' })
        .getByRole('button')
        .click();
      await panel.waitFor();
      assert.match(await panel.innerText(), /Détails de l’événement[\s\S]*Événement 17 · /i);
      found[`fr event panel, ${theme}`] = await seriousViolations(page);
      await panel.getByRole('button', { name: 'Fermer' }).click();
      await panel.waitFor({ state: 'detached' });
    }

    assertNoViolations(found);
    assert.deepEqual(faults, []);
  });
});
