// The team store on PostgreSQL as a help desk meets it: a scan stored by this telvora says who
// recorded it in the history and the fleet, a stored session says who ran it; when the database
// server stops, the views that read the store say so in one banner, and it goes away once the
// server is back and the views have read again. Runs only where a PostgreSQL login that may create
// databases is given (TELVORA_TEST_PG_URL) with the script that stops and starts its server
// (TELVORA_TEST_PG_CTL). Pictures in build/screenshots.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdirSync } from 'node:fs';
import { userInfo } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { seriousViolations } from './support/accessibilityAudit.mjs';
import { launchChromium, openShell } from './support/chromiumPage.mjs';
import { eventually } from './support/eventually.mjs';
import { freshFolder, removeFolder, startTelvoraApp } from './support/telvoraApp.mjs';
import { scanFromTopBar } from './support/topBarScan.mjs';
import { chooseLanguage, escapeRegExp, openSection } from './support/pageNavigation.mjs';

const serverUrl = process.env.TELVORA_TEST_PG_URL;
const serverCtl = process.env.TELVORA_TEST_PG_CTL;
const skip = serverUrl
  ? false
  : 'TELVORA_TEST_PG_URL is not set: no PostgreSQL server to keep a team store on ' +
    '(tools/postgres/private-server.sh starts one).';

const screenshots = fileURLToPath(new URL('../../build/screenshots/', import.meta.url));
const outagePrefix = 'Team store unavailable: ';
const banner = (page) =>
  page
    .getByRole('alert')
    .filter({ hasText: /^(Team store unavailable:|Stockage d’équipe indisponible :)/ });

let browser;
before(async () => {
  if (skip) return;
  browser = await launchChromium();
  mkdirSync(screenshots, { recursive: true });
});
after(async () => {
  await browser?.close();
});

function psql(url, sql) {
  execFileSync('psql', [url, '-v', 'ON_ERROR_STOP=1', '-q', '-c', sql], { stdio: 'pipe' });
}

function server(action) {
  execFileSync(serverCtl, [action], { stdio: 'pipe' });
}

// A database of this test's own on the given server; the login's password stays in the URL the
// app is given, and nowhere the page can read it.
function createDatabase() {
  const name = `telvora_team_${process.pid}_${randomBytes(4).toString('hex')}`;
  psql(serverUrl, `CREATE DATABASE ${name}`);
  const url = new URL(serverUrl);
  url.pathname = `/${name}`;
  return { name, url: url.href, password: decodeURIComponent(url.password) };
}

// A session of this computer as an earlier run would have saved it.
function storedSession() {
  const startedAt = new Date(Date.UTC(2026, 0, 5, 9, 0, 0)).toISOString();
  return {
    schemaVersion: '1.0',
    sessionId: 'team-store-session-1',
    remediationId: 'componentStore.restoreHealth',
    targetComputerName: 'healthy-pc',
    mode: 'dry_run',
    status: 'preview_ready',
    phase: 'completed',
    startedAt,
    finishedAt: startedAt,
    beforeSnapshot: { capturedAt: startedAt, metrics: [] },
    comparison: [],
    improvementScore: 0,
    summary: 'Stored preview. No changes were made.',
  };
}

test(
  'records say who stored them, and a team store that goes away is told and comes back',
  { skip, timeout: 600_000 },
  async () => {
    assert.ok(serverCtl, 'TELVORA_TEST_PG_CTL names the script that stops and starts the server');
    const database = createDatabase();
    const dataDir = freshFolder('store');
    const account = userInfo().username;
    let app;
    let context;
    let serverStopped = false;
    try {
      app = await startTelvoraApp({ dataDir, env: { TELVORA_STORE_URL: database.url } });
      const status = await app.invoke('get_store_status');
      assert.equal(status.status, 200, JSON.stringify(status.value));
      assert.equal(status.value.team, true);
      assert.equal(status.value.available, true);
      if (database.password) {
        assert.ok(
          !JSON.stringify(status.value).includes(database.password),
          'the location shown to the page holds no password',
        );
      }

      const saved = await app.invoke('save_remediation_session', { session: storedSession() });
      assert.equal(saved.status, 200, JSON.stringify(saved.value));

      const opened = await openShell(browser, app, { reducedMotion: 'reduce' });
      context = opened.context;
      const { page, faults } = opened;
      await scanFromTopBar(page, 'healthy-pc');
      const scan = (await app.invoke('load_latest_scan', { computerName: 'healthy-pc' })).value;
      const computerName = scan.computerName;

      // Who recorded the scan, as the host stored it, read by the page.
      const history = (await app.invoke('list_scan_history', { computerName })).value;
      assert.equal(history.length, 1, JSON.stringify(history));
      const recordedBy = history[0].recordedBy;
      assert.equal(recordedBy?.account, account, JSON.stringify(history[0]));
      assert.ok(recordedBy.computer, 'the technician’s computer is named');
      const sentence = `Recorded by ${account} on ${recordedBy.computer}`;

      await openSection(page, 'History');
      const rows = page.locator('.history-row');
      await eventually(async () => (await rows.count()) === 1, 'the stored scan in the history');
      assert.equal(await rows.nth(0).locator('.history-row-recorded').innerText(), sentence);

      await openSection(page, 'Fleet');
      const fleetTable = page.getByRole('table', { name: 'Computers' });
      await fleetTable.waitFor();
      await fleetTable.getByRole('columnheader', { name: 'Recorded by' }).waitFor();
      const fleetCell = fleetTable.locator('.fleet-recorded-cell');
      assert.equal(
        (await fleetCell.innerText()).replace(/\s+/g, ' '),
        `${account} on ${recordedBy.computer}`,
      );
      await page.screenshot({ path: join(screenshots, 'team-store-fleet.png'), fullPage: true });

      await openSection(page, 'Remediations');
      const sessionRow = page.locator('.ops-session-row[data-session="team-store-session-1"]');
      await sessionRow.waitFor();
      assert.equal(
        await sessionRow.locator('.ops-session-run-by').innerText(),
        `Run by ${account} on ${recordedBy.computer}`,
      );
      await page.screenshot({
        path: join(screenshots, 'team-store-remediations.png'),
        fullPage: true,
      });

      // The server stops: the store commands say why, and the views that read the store too.
      server('stop');
      serverStopped = true;
      const refused = await app.invoke('list_scan_history', { computerName });
      assert.notEqual(refused.status, 200);
      assert.ok(
        typeof refused.value === 'string' && refused.value.startsWith(outagePrefix),
        JSON.stringify(refused.value),
      );
      await openSection(page, 'History');
      await banner(page).waitFor();
      const shown = await banner(page).innerText();
      assert.match(shown, new RegExp(`^${escapeRegExp(outagePrefix)}\\S`));
      assert.equal(await banner(page).count(), 1, 'one banner');
      for (const claim of ['No stored scan yet', 'No endpoint matches this search.']) {
        assert.equal(
          await page.getByText(claim).count(),
          0,
          `a store that is out does not say "${claim}"`,
        );
      }
      assert.deepEqual(await seriousViolations(page), [], 'no serious axe violation');
      await page.evaluate(() => window.scrollTo(0, 0));
      await page.screenshot({
        path: join(screenshots, 'team-store-unavailable-history.png'),
        fullPage: true,
      });

      await chooseLanguage(page, 'fr');
      await eventually(
        async () =>
          (await banner(page).innerText()).startsWith('Stockage d’équipe indisponible : '),
        'the banner in French',
      );
      await page.screenshot({
        path: join(screenshots, 'team-store-unavailable-history-fr.png'),
        fullPage: true,
      });
      await chooseLanguage(page, 'en');

      await openSection(page, 'Fleet');
      await banner(page).waitFor();
      assert.equal(await page.locator('.fleet-error').count(), 0, 'the outage is told once');
      await openSection(page, 'Remediations');
      await banner(page).waitFor();
      await page.screenshot({
        path: join(screenshots, 'team-store-unavailable-remediations.png'),
        fullPage: true,
      });

      // The server is back: the banner goes and the history is read again.
      await openSection(page, 'History');
      await banner(page).waitFor();
      server('start');
      serverStopped = false;
      await banner(page).waitFor({ state: 'detached', timeout: 60_000 });
      await eventually(
        async () => (await rows.count()) === 1,
        'the history read again once the store is back',
      );
      assert.equal(await rows.nth(0).locator('.history-row-recorded').innerText(), sentence);
      await page.screenshot({
        path: join(screenshots, 'team-store-back-history.png'),
        fullPage: true,
      });
      assert.deepEqual(faults, []);
    } finally {
      if (serverStopped) server('start');
      await context?.close();
      await app?.stop();
      removeFolder(dataDir);
      // Left behind, the database only costs the server some room: said, not failed on.
      try {
        psql(serverUrl, `DROP DATABASE IF EXISTS ${database.name} WITH (FORCE)`);
      } catch (error) {
        console.error(`The test database ${database.name} was not removed: ${error.message}`);
      }
    }
  },
);
