// The scan history and the reports library as a user meets them: a computer scanned twice shows
// both scans, the change between them, the trend and the details of each; a report exported
// from the top bar appears in the library with what the registry kept of it, and opens through
// the desktop's opener. No serious accessibility violation, light or dark, English or French;
// pictures in build/screenshots for people to look at.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, realpathSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { seriousViolations } from './support/accessibilityAudit.mjs';
import { launchChromium } from './support/chromiumPage.mjs';
import { eventually } from './support/eventually.mjs';
import { withShell } from './support/shellSession.mjs';
import { freshFolder, removeFolder } from './support/telvoraApp.mjs';
import { scanFromTopBar } from './support/topBarScan.mjs';
import { chooseTheme } from './support/pageTheme.mjs';
import { escapeRegExp, openSection } from './support/pageNavigation.mjs';

const screenshots = fileURLToPath(new URL('../../build/screenshots/', import.meta.url));

let browser;
before(async () => {
  browser = await launchChromium();
  mkdirSync(screenshots, { recursive: true });
});
after(async () => {
  await browser?.close();
});

// A simulated computer whose state the test changes between two scans, by changing which
// machine its profile extends, and a desktop opener that writes down what it was asked to open.
function prepareWorld(work) {
  const profiles = join(work, 'profiles');
  const bin = join(work, 'bin');
  mkdirSync(profiles);
  mkdirSync(bin);
  const opened = join(work, 'opened');
  writeFileSync(join(bin, 'xdg-open'), `#!/bin/sh\nprintf '%s\\n' "$1" >> '${opened}'\n`, {
    mode: 0o755,
  });
  const becomes = (machine) =>
    writeFileSync(
      join(profiles, 'history-pc.json'),
      JSON.stringify({
        profile: 'history-pc',
        extends: machine,
        label: 'History test computer',
        description: 'A computer whose state changes between scans.',
        names: ['history-pc'],
        computerName: 'HIST-WS-0042',
      }),
    );
  const openedPaths = () =>
    existsSync(opened) ? readFileSync(opened, 'utf8').split('\n').filter(Boolean) : [];
  return {
    env: { TELVORA_SIM_PROFILES: profiles, PATH: `${bin}:${process.env.PATH}` },
    becomes,
    openedPaths,
  };
}

async function chooseFrench(page) {
  await page.getByRole('combobox', { name: /^(Language|Langue)$/ }).selectOption('fr');
  await eventually(
    async () => (await page.evaluate(() => document.documentElement.lang)) === 'fr',
    'the page speaks French',
  );
}

function tileValue(page, label) {
  return page
    .locator('.ops-tile', { has: page.getByText(label, { exact: true }) })
    .locator('.ops-tile-value')
    .innerText();
}

// Audits the page as it stands in both themes, with a full-page picture of each.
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
const signed = (delta) => (delta > 0 ? `+${delta}` : String(delta));

test('history: two scans of a computer, their change, the trend, the details and the endpoint search', async () => {
  const work = freshFolder('history');
  const world = prepareWorld(work);
  try {
    world.becomes('low-disk-space');
    await withShell(
      browser,
      { env: world.env, reducedMotion: 'reduce' },
      async ({ app, page, faults }) => {
        const found = {};
        await scanFromTopBar(page, 'healthy-pc');
        await scanFromTopBar(page, 'history-pc');
        world.becomes('broken-servicing');
        await scanFromTopBar(page, 'history-pc');
        const stored = (await app.invoke('list_scan_history', { computerName: 'HIST-WS-0042' }))
          .value;
        assert.equal(stored.length, 2, 'both scans are in the store');
        const [newer, older] = stored;
        const ids = (entry) => entry.problems.map((problem) => problem.id);
        const resolved = ids(older).filter((id) => !ids(newer).includes(id));
        const added = ids(newer).filter((id) => !ids(older).includes(id));
        assert.ok(resolved.length > 0 && added.length > 0, 'the machine changed between scans');
        const delta = newer.healthScore - older.healthScore;

        await openSection(page, 'History');
        await page.getByRole('heading', { level: 1, name: 'Scan history' }).waitFor();
        await page
          .getByText('Local diagnostic history for HIST-WS-0042,', { exact: false })
          .waitFor();

        // The endpoint selector: the computer on screen is marked and chosen.
        const cards = page.locator('.history-endpoint');
        assert.equal(await cards.count(), 2);
        const current = cards.filter({ hasText: 'HIST-WS-0042' });
        assert.equal(await current.getAttribute('aria-pressed'), 'true');
        assert.match(
          await current.innerText(),
          new RegExp(`HIST-WS-0042\\s+${newer.healthScore}/100\\s+2 scans · current endpoint`),
        );

        assert.equal(await tileValue(page, 'Scans'), '2');
        assert.equal(await tileValue(page, 'Latest score'), `${newer.healthScore}/100`);
        const scores = [newer.healthScore, older.healthScore];
        assert.equal(await tileValue(page, 'Best score'), `${Math.max(...scores)}/100`);
        assert.equal(await tileValue(page, 'Lowest score'), `${Math.min(...scores)}/100`);

        // The trend: two points, the older on the left, and the change across them.
        const chart = page.getByRole('img', { name: 'Health score trend' });
        assert.equal(await chart.locator('.history-chart-point').count(), 2);
        await page.getByText('Last 2 stored scans').waitFor();
        const trend = page.getByRole('region', { name: 'Health score trend' });
        assert.match(await trend.innerText(), new RegExp(`Change ${escapeRegExp(signed(delta))}`));
        const pointScores = await chart.locator('.history-chart-score').allInnerTexts();
        assert.deepEqual(pointScores, [String(older.healthScore), String(newer.healthScore)]);
        assert.equal(await chart.locator('polyline').count(), 1);

        // The timeline: newest first with its change; the oldest has none.
        const rows = page.locator('.history-row');
        assert.equal(await rows.count(), 2);
        const newest = await rows.nth(0).innerText();
        assert.match(newest, new RegExp(`${newer.healthScore}/100`));
        assert.match(newest, new RegExp(`Change\\s+${escapeRegExp(signed(delta))}`, 'i'));
        assert.match(newest, new RegExp(`${resolved.length} resolved`));
        assert.match(newest, new RegExp(`${added.length} new`));
        const oldest = await rows.nth(1).innerText();
        assert.match(oldest, /Change\s+—/i);
        assert.doesNotMatch(oldest, /resolved|new/);
        await auditAndPicture(page, found, 'history', 'history');

        // The details of the newer scan: a modal dialog that takes focus and gives it back.
        await chooseTheme(page, 'light');
        await rows.nth(0).click();
        const details = page.getByRole('dialog', { name: 'Scan details' });
        await details.waitFor();
        assert.equal(await focusedText(page), 'Close', 'focus moves into the panel');
        const shown = await details.innerText();
        assert.match(shown, new RegExp(escapeRegExp(newer.scanId)));
        assert.match(
          shown,
          new RegExp(`Since the previous scan\\s+Resolved\\s+${resolved.length}`, 'i'),
        );
        assert.match(shown, new RegExp(`New\\s+${added.length}`, 'i'));
        for (const problem of newer.problems)
          assert.match(shown, new RegExp(escapeRegExp(problem.title)));
        assert.match(shown, /Endpoint\s+HIST-WS-0042/i);
        await page.keyboard.press('Escape');
        await details.waitFor({ state: 'detached' });
        assert.match(
          await focusedText(page),
          new RegExp(newer.scanId.slice(0, 18)),
          'focus back on the row',
        );

        for (const theme of ['light', 'dark']) {
          await chooseTheme(page, theme);
          await rows.nth(theme === 'light' ? 1 : 0).click();
          await details.waitFor();
          found[`details, ${theme}`] = await seriousViolations(page);
          await page.screenshot({ path: join(screenshots, `history-details-${theme}.png`) });
          if (theme === 'light') {
            // The oldest scan has nothing to compare with.
            assert.doesNotMatch(await details.innerText(), /Since the previous scan/);
            await details.getByRole('button', { name: 'Close' }).click();
          } else {
            await page.mouse.click(20, 450);
          }
          await details.waitFor({ state: 'detached' });
        }

        // The endpoint search, then another endpoint chosen.
        const search = page.getByRole('searchbox', { name: 'Search for an endpoint' });
        await search.fill('  hr-lt ');
        await eventually(async () => (await cards.count()) === 1, 'one endpoint matches');
        await search.fill('no such computer');
        await page.getByText('No endpoint matches this search.').waitFor();
        await search.fill('');
        await cards.filter({ hasText: 'HR-LT-0117' }).click();
        await page
          .getByText('Local diagnostic history for HR-LT-0117,', { exact: false })
          .waitFor();
        await eventually(async () => (await rows.count()) === 1, 'the other endpoint has one scan');
        const lone = chart.locator('.history-chart-point');
        assert.equal(await lone.count(), 1);
        // A lone point stands in the middle of the plot (507 of 1000 drawing units).
        assert.equal(await lone.evaluate((point) => point.style.left), '50.7%');
        assert.equal(await chart.locator('polyline').count(), 0);

        // A long history, stored the way the page stores scans: 30 rows, the 12 newest charted.
        const base = (await app.invoke('load_latest_scan', { computerName: 'history-pc' })).value;
        for (let index = 0; index < 30; index += 1) {
          const finishedAt = new Date(Date.UTC(2026, 0, 1 + index, 9, 30)).toISOString();
          const result = {
            ...base,
            scanId: `fleet-scan-${String(index).padStart(2, '0')}`,
            computerName: 'FLEET-WS-0030',
            target: { type: 'remote', computerName: 'fleet-ws-0030' },
            startedAt: finishedAt,
            finishedAt,
            healthScore: 40 + 2 * index,
          };
          const answer = await app.invoke('save_scan', { result });
          assert.equal(answer.status, 200, JSON.stringify(answer.value));
        }
        await openSection(page, 'Overview');
        await openSection(page, 'History');
        await search.fill('fleet');
        await cards.filter({ hasText: 'FLEET-WS-0030' }).click();
        await eventually(async () => (await rows.count()) === 30, 'all 30 scans listed');
        assert.equal(await chart.locator('.history-chart-point').count(), 12);
        assert.deepEqual(
          await chart.locator('.history-chart-score').allInnerTexts(),
          Array.from({ length: 12 }, (_, index) => String(40 + 2 * (18 + index))),
        );
        assert.match(await rows.nth(29).innerText(), /Change\s+—/i);
        await chooseTheme(page, 'light');
        await trend.screenshot({ path: join(screenshots, 'history-trend-12-light.png') });

        await chooseFrench(page);
        await page.getByRole('heading', { level: 1, name: 'Historique des scans' }).waitFor();
        await auditAndPicture(page, found, 'history, French', 'history-fr');
        await rows.nth(0).click();
        await page.getByRole('dialog', { name: 'Détails du scan' }).waitFor();
        found['details, French'] = await seriousViolations(page);
        await page.keyboard.press('Escape');

        assertNoViolations(found);
        assert.deepEqual(faults, []);
      },
    );
  } finally {
    removeFolder(work);
  }
});

test('reports: an exported report in the library with its context, searched, opened, its folder opened', async () => {
  const work = freshFolder('reports');
  const world = prepareWorld(work);
  try {
    await withShell(
      browser,
      { env: world.env, reducedMotion: 'reduce' },
      async ({ app, page, faults }) => {
        const found = {};
        await scanFromTopBar(page, 'healthy-pc');
        const scan = (await app.invoke('load_latest_scan', { computerName: 'healthy-pc' })).value;

        await openSection(page, 'Reports');
        await page.getByRole('heading', { level: 1, name: 'Reports' }).waitFor();
        await page.getByText('No report yet').waitFor();
        assert.equal(await tileValue(page, 'Stored reports'), '0');
        assert.equal(await tileValue(page, 'Latest report'), '—');

        await page.getByRole('button', { name: 'Export report' }).click();
        const saved = page.getByRole('status').filter({ hasText: /^Report saved to / });
        await saved.waitFor({ timeout: 120_000 });
        const path = (await saved.textContent()).replace(/^Report saved to /, '').trim();

        // A report the registry does not know, left in the folder by hand.
        const folder = dirname(path);
        const stranger = 'Telvora_OPS-WS-2291_20260101-0900_en.pdf';
        writeFileSync(join(folder, stranger), '%PDF-1.4\n');

        await page.getByRole('button', { name: 'Refresh' }).click();
        const rows = page.locator('.report-row');
        await eventually(async () => (await rows.count()) === 2, 'both reports listed');
        assert.equal(await tileValue(page, 'Stored reports'), '2');
        assert.equal(await tileValue(page, 'Current endpoint'), '1');

        const recorded = rows.filter({ hasText: path.slice(folder.length + 1) });
        const recordedText = await recorded.innerText();
        assert.match(recordedText, new RegExp(`^${scan.computerName}\\s+PDF\\s+Current`));
        assert.match(recordedText, new RegExp(`Health\\s+${scan.healthScore}/100`, 'i'));
        assert.match(recordedText, /Size\s+\d+(\.\d)? KB/i);
        const strangerText = await rows.filter({ hasText: stranger }).innerText();
        assert.match(strangerText, /^OPS-WS-2291\s+PDF\s/);
        assert.match(strangerText, /Health\s+—/i);
        assert.match(strangerText, /Size\s+9 B/i);
        await auditAndPicture(page, found, 'reports', 'reports');

        const search = page.getByRole('searchbox', {
          name: 'Search by computer, file name or scan ID…',
        });
        await search.fill(` ${scan.scanId.toUpperCase()} `);
        await eventually(async () => (await rows.count()) === 1, 'the scan id finds its report');
        assert.match(await rows.first().innerText(), new RegExp(`^${scan.computerName}`));
        await search.fill('no report is called this');
        await page.getByText('No report matches this search.').waitFor();
        await search.fill('');

        await recorded.getByRole('button', { name: /^Open / }).click();
        await eventually(() => world.openedPaths().length === 1, 'the opener was called');
        assert.deepEqual(world.openedPaths(), [realpathSync(path)]);
        await page.getByRole('button', { name: 'Open folder' }).click();
        await eventually(() => world.openedPaths().length === 2, 'the folder was opened');
        assert.equal(world.openedPaths()[1], folder);

        // Generating from the view exports the same scan again and lists it once.
        const exported = page.waitForResponse(
          (response) => response.url().endsWith('/__telvora/invoke/save_telvora_pdf_report'),
          { timeout: 120_000 },
        );
        await page.getByRole('button', { name: 'Generate report' }).click();
        assert.equal((await exported).status(), 200);
        const reloaded = await page.waitForResponse((response) =>
          response.url().endsWith('/__telvora/invoke/list_reports_library'),
        );
        assert.equal((await reloaded.json()).length, 2, 'the library is read again');
        await eventually(async () => (await rows.count()) === 2, 'still one report per file');

        await chooseFrench(page);
        await page.getByRole('heading', { level: 1, name: 'Rapports' }).waitFor();
        assert.match(await rows.filter({ hasText: stranger }).innerText(), /Santé\s+—/i);
        await auditAndPicture(page, found, 'reports, French', 'reports-fr');

        assertNoViolations(found);
        assert.deepEqual(faults, []);
      },
    );
  } finally {
    removeFolder(work);
  }
});
