// A scan the endpoint simulator answered says so wherever a person reads it: a banner over every
// view of it in English and French, a mark on its history entries and its reports, the sentence
// under the report's title, and `telvora history` / `telvora report`. The mark is kept with the
// stored scan: a second app on the same store shows it again. A scan stored without the mark
// shows nothing new. Pictures in build/screenshots.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { seriousViolations } from './support/accessibilityAudit.mjs';
import { launchChromium, openShell } from './support/chromiumPage.mjs';
import { eventually } from './support/eventually.mjs';
import {
  freshFolder,
  removeFolder,
  runTelvoraCommand,
  startTelvoraApp,
} from './support/telvoraApp.mjs';
import { scanFromTopBar } from './support/topBarScan.mjs';
import { chooseTheme } from './support/pageTheme.mjs';
import { chooseLanguage, escapeRegExp, openSection } from './support/pageNavigation.mjs';

const screenshots = fileURLToPath(new URL('../../build/screenshots/', import.meta.url));
const sentence = {
  en: 'Simulated endpoint: no Windows computer was scanned.',
  fr: 'Poste simulé : aucun ordinateur Windows n’a été analysé.',
};
const title = { en: 'Windows Diagnostic Report', fr: 'Rapport de diagnostic Windows' };

let browser;
before(async () => {
  browser = await launchChromium();
  mkdirSync(screenshots, { recursive: true });
});
after(async () => {
  await browser?.close();
});

// Audits the page in both themes, with a picture of each.
async function auditAndPicture(page, found, state, picture) {
  for (const theme of ['light', 'dark']) {
    await chooseTheme(page, theme);
    found[`${state}, ${theme}`] = await seriousViolations(page);
    await page.screenshot({ path: join(screenshots, `${picture}-${theme}.png`), fullPage: true });
  }
  await chooseTheme(page, 'light');
}

const banner = (page) => page.getByRole('note').filter({ hasText: /^(Simulated|Poste simulé)/ });

function pdfText(path) {
  assert.equal(readFileSync(path).subarray(0, 5).toString(), '%PDF-', `${path} is a PDF`);
  return execFileSync('pdftotext', [path, '-'], { encoding: 'utf8' }).replace(/\s+/g, ' ');
}

function firstPageImage(path, name) {
  const prefix = join(screenshots, name);
  execFileSync('pdftoppm', ['-png', '-r', '80', '-f', '1', '-l', '1', '-singlefile', path, prefix]);
  assert.ok(existsSync(`${prefix}.png`));
}

async function exportFromTopBar(page, language) {
  const button = page.getByRole('button', { name: /^(Export report|Exporter le rapport)$/ });
  await button.click();
  const saved = page
    .getByRole('status')
    .filter({ hasText: /^(Report saved to|Rapport enregistré dans) / });
  await saved.waitFor({ timeout: 120_000 });
  const path = (await saved.textContent())
    .replace(/^(Report saved to|Rapport enregistré dans) /, '')
    .trim();
  // Where it stands (under the title) is checked on the HTML; the PDF's text runs by columns.
  const text = pdfText(path);
  assert.equal(text.split(sentence[language]).length, 2, 'the sentence once in the PDF');
  assert.match(text, new RegExp(escapeRegExp(title[language])));
  return path;
}

function assertNoViolations(found) {
  const failing = Object.entries(found).filter(([, violations]) => violations.length > 0);
  assert.deepEqual(
    failing.map(([state]) => state),
    [],
    `serious or critical violations:\n${JSON.stringify(Object.fromEntries(failing), null, 2)}`,
  );
}

test(
  'a simulated scan is marked in every view, its history, its reports and the commands, across a restart',
  { timeout: 600_000 },
  async () => {
    const dataDir = freshFolder('store');
    const work = freshFolder('simulated');
    const found = {};
    const faults = [];
    let app;
    let context;
    try {
      app = await startTelvoraApp({ dataDir });
      let opened = await openShell(browser, app, { reducedMotion: 'reduce' });
      context = opened.context;
      let page = opened.page;
      let pageFaults = opened.faults;

      assert.equal(await banner(page).count(), 0, 'no banner before any scan');
      await scanFromTopBar(page, 'healthy-pc');
      const scan = (await app.invoke('load_latest_scan', { computerName: 'healthy-pc' })).value;
      assert.equal(scan.simulated, undefined, 'the analysis result stays as the engine wrote it');

      // The banner over every view of the scan.
      await banner(page).waitFor();
      assert.equal(await banner(page).innerText(), sentence.en);
      await auditAndPicture(page, found, 'overview', 'simulated-overview');
      const sections = page
        .getByRole('navigation', { name: 'Telvora Vuze' })
        .locator('button.sidebar-item');
      const sectionCount = await sections.count();
      assert.ok(sectionCount > 10, `${sectionCount} sections`);
      for (let index = 0; index < sectionCount; index += 1) {
        const section = sections.nth(index);
        await section.click();
        assert.equal(await section.getAttribute('aria-current'), 'page');
        assert.equal(await banner(page).count(), 1, `the banner over ${await section.innerText()}`);
      }

      // A scan stored without the mark, as a real computer's would be.
      const real = {
        ...scan,
        scanId: 'scan-real-0001',
        computerName: 'REAL-WS-0001',
        target: { type: 'remote', computerName: 'real-ws-0001' },
      };
      assert.equal((await app.invoke('save_scan', { result: real })).status, 200);

      const path = await exportFromTopBar(page, 'en');
      firstPageImage(path, 'simulated-report-page1-en');

      await openSection(page, 'History');
      const rows = page.locator('.history-row');
      await eventually(async () => (await rows.count()) === 1, 'one stored scan');
      const mark = rows.nth(0).locator('.history-chip-simulated');
      assert.equal(await mark.locator('[aria-hidden="true"]').innerText(), 'Simulated');
      assert.match(
        await rows.nth(0).evaluate((row) => row.textContent),
        new RegExp(escapeRegExp(sentence.en)),
        'the row reads the whole sentence to assistive technology',
      );
      await auditAndPicture(page, found, 'history', 'simulated-history');
      // The computers' cards: the simulated one marked, the real one not.
      const card = (name) => page.locator('.history-endpoint', { hasText: name });
      assert.equal(await card(scan.computerName).locator('.history-chip-simulated').count(), 1);
      assert.equal(await card('REAL-WS-0001').locator('.history-chip-simulated').count(), 0);
      await page.locator('.history-endpoint', { hasText: 'REAL-WS-0001' }).click();
      await page
        .getByText('Local diagnostic history for REAL-WS-0001,', { exact: false })
        .waitFor();
      await eventually(async () => (await rows.count()) === 1, 'the unmarked scan');
      assert.equal(await rows.locator('.history-chip-simulated').count(), 0, 'no mark on it');

      await openSection(page, 'Reports');
      const reportRows = page.locator('.report-row');
      await eventually(async () => (await reportRows.count()) === 1, 'the report listed');
      assert.match(await reportRows.nth(0).innerText(), /\sSimulated\s/);
      await auditAndPicture(page, found, 'reports', 'simulated-reports');

      await chooseLanguage(page, 'fr');
      await openSection(page, 'Vue d’ensemble');
      assert.equal(await banner(page).innerText(), sentence.fr);
      await auditAndPicture(page, found, 'overview, French', 'simulated-overview-fr');
      const frenchPath = await exportFromTopBar(page, 'fr');
      firstPageImage(frenchPath, 'simulated-report-page1-fr');
      await openSection(page, 'Historique');
      await eventually(async () => (await rows.count()) === 1, 'the history in French');
      assert.equal(
        await rows.nth(0).locator('.history-chip-simulated [aria-hidden="true"]').innerText(),
        'Simulé',
      );
      await auditAndPicture(page, found, 'history, French', 'simulated-history-fr');

      const registry = (await app.invoke('read_reports_registry')).value;
      assert.deepEqual(
        registry.map((record) => record.simulated),
        [true, true],
      );

      // The same store in a new app: the marks were kept with the stored scans.
      faults.push(...pageFaults);
      await context.close();
      context = null;
      await app.stop();
      app = await startTelvoraApp({ dataDir });
      const history = (await app.invoke('list_scan_history', { computerName: scan.computerName }))
        .value;
      assert.deepEqual(
        history.map((entry) => entry.simulated),
        [true],
      );
      const realHistory = (await app.invoke('list_scan_history', { computerName: 'REAL-WS-0001' }))
        .value;
      assert.equal(realHistory[0].simulated, undefined);
      opened = await openShell(browser, app, { reducedMotion: 'reduce' });
      context = opened.context;
      page = opened.page;
      pageFaults = opened.faults;
      assert.equal(await banner(page).count(), 0, 'no banner without a scan on screen');
      // The store kept the language too.
      assert.equal(await page.evaluate(() => document.documentElement.lang), 'fr');
      await chooseLanguage(page, 'en');
      // Another simulated computer on screen; the first one's history still carries its mark.
      await scanFromTopBar(page, 'low-disk-space');
      await openSection(page, 'History');
      await page.locator('.history-endpoint', { hasText: scan.computerName }).click();
      await page
        .getByText(`Local diagnostic history for ${scan.computerName},`, { exact: false })
        .waitFor();
      await eventually(
        async () => (await page.locator('.history-row .history-chip-simulated').count()) === 1,
        'the stored mark after the restart',
      );
      await page.screenshot({
        path: join(screenshots, 'simulated-history-after-restart.png'),
        fullPage: true,
      });
      faults.push(...pageFaults);
      await context.close();
      context = null;
      await app.stop();
      app = null;

      // The commands, on the same store.
      const computers = await runTelvoraCommand(['history'], { dataDir });
      assert.equal(computers.code, 0, computers.stderr);
      const lines = computers.stdout.split('\n');
      assert.match(
        lines[0],
        /^Computer\s+Score\s+Latest scan\s+Scans\s+Problems\s+Recorded by\s+Endpoint$/,
      );
      assert.match(
        lines.find((line) => line.startsWith(scan.computerName)),
        /\ssimulated$/,
      );
      assert.match(
        lines.find((line) => line.startsWith('REAL-WS-0001')),
        /\s\d+\s+\S+ on \S+$/,
      );
      const french = await runTelvoraCommand(['history', scan.computerName, '--lang', 'fr'], {
        dataDir,
      });
      assert.equal(french.code, 0, french.stderr);
      assert.match(
        french.stdout,
        /^Terminé\s+Score\s+Problèmes\s+ID du scan\s+Enregistré par\s+Poste\n/,
      );
      assert.match(
        french.stdout,
        new RegExp(`${escapeRegExp(scan.scanId)}\\s+\\S+ sur \\S+\\s+simulé\\n`),
      );
      const realOnly = await runTelvoraCommand(['history', 'REAL-WS-0001'], { dataDir });
      assert.match(realOnly.stdout, /^Finished\s+Score\s+Problems\s+Scan id\s+Recorded by\n/);
      assert.doesNotMatch(realOnly.stdout, /simulated|Endpoint/);

      const analysisFile = join(work, 'analysis.json');
      writeFileSync(analysisFile, JSON.stringify(scan));
      const htmlFile = join(work, 'report.html');
      const report = await runTelvoraCommand(
        ['report', analysisFile, '--lang', 'fr', '--html', '--out', htmlFile],
        { dataDir },
      );
      assert.equal(report.code, 0, report.stderr);
      assert.equal(report.stdout.trim(), htmlFile, 'standard output keeps the path alone');
      assert.equal(report.stderr, `${sentence.fr}\n`);
      assert.match(
        readFileSync(htmlFile, 'utf8'),
        new RegExp(
          `<h1>${title.fr}</h1>\\n<p class="simulated-note">${escapeRegExp(sentence.fr)}</p>`,
        ),
      );
      const realFile = join(work, 'real.json');
      writeFileSync(realFile, JSON.stringify(real));
      const realReport = await runTelvoraCommand(
        ['report', realFile, '--html', '--out', join(work, 'real.html')],
        { dataDir },
      );
      assert.equal(realReport.code, 0, realReport.stderr);
      assert.equal(realReport.stderr, '');
      assert.doesNotMatch(
        readFileSync(join(work, 'real.html'), 'utf8'),
        /<p class="simulated-note">/,
      );

      assertNoViolations(found);
      assert.deepEqual(faults, []);
    } finally {
      await context?.close();
      await app?.stop();
      removeFolder(dataDir);
      removeFolder(work);
    }
  },
);
