// The fleet as a technician meets it, before any scan is on screen: several computers scanned
// from the page and followed one by one, the table and the problems read against what the host
// stored, a computer opened into the shell, scan files imported (one refused with the host's own
// message), French and dark once, and from 200 computers the table drawn as a virtual list.
// No serious accessibility violation; pictures in build/screenshots.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { seriousViolations } from './support/accessibilityAudit.mjs';
import { launchChromium } from './support/chromiumPage.mjs';
import { eventually } from './support/eventually.mjs';
import { withShell } from './support/shellSession.mjs';
import { freshFolder, removeFolder } from './support/telvoraApp.mjs';
import { chooseTheme } from './support/pageTheme.mjs';
import { chooseLanguage, escapeRegExp, openSection } from './support/pageNavigation.mjs';

const screenshots = fileURLToPath(new URL('../../build/screenshots/', import.meta.url));
const validPayload = fileURLToPath(
  new URL('../../analysis/fixtures/realistic-workstation.payload.json', import.meta.url),
);

let browser;
before(async () => {
  browser = await launchChromium();
  mkdirSync(screenshots, { recursive: true });
});
after(async () => {
  await browser?.close();
});

function assertNoViolations(found) {
  const failing = Object.entries(found).filter(([, violations]) => violations.length > 0);
  assert.deepEqual(
    failing.map(([state]) => state),
    [],
    `serious or critical violations:\n${JSON.stringify(Object.fromEntries(failing), null, 2)}`,
  );
}

async function hostValue(app, name, args = {}) {
  const { status, value } = await app.invoke(name, args);
  assert.equal(status, 200, `${name}: ${JSON.stringify(value)}`);
  return value;
}

const fleetTable = (page) => page.getByRole('table', { name: /^(Computers|Postes)$/ });
const drawnRows = (page) => fleetTable(page).locator('tbody tr:not([aria-hidden])');

// The table as shown: each drawn row's computer cell and score cell.
async function shownRows(page) {
  return drawnRows(page).evaluateAll((rows) =>
    rows.map((row) => ({
      computer: row.querySelector('.fleet-computer-name')?.textContent ?? '',
      score: row.querySelector('.fleet-score .history-score-badge')?.textContent ?? '',
      band: row.querySelector('.fleet-band')?.textContent ?? '',
      simulated: row.querySelector('.history-chip-simulated') !== null,
    })),
  );
}

const bandWords = {
  healthy: 'Healthy',
  needsAttention: 'Needs attention',
  degraded: 'Degraded',
  critical: 'Critical',
};

function expectedRow(row) {
  return {
    computer: row.computerName,
    score: row.usable ? `${row.healthScore}/100` : '—',
    band: row.usable ? bandWords[row.band] : 'Unavailable',
    simulated: row.simulated,
  };
}

const tileValue = (page, tile) =>
  page.locator(`.fleet-tiles [data-tile="${tile}"] .ops-tile-value`).textContent();

const scanTargets = [
  'healthy-pc',
  'servicing-pc',
  'offline-pc',
  'fleet-0001',
  'fleet-0002',
  'fleet-0003',
];

test(
  'several computers scanned from the fleet join its table and problems, open in the shell, and scan files import',
  { timeout: 600_000 },
  async () => {
    const work = freshFolder('fleet-files');
    const found = {};
    try {
      await withShell(browser, { simDelayMs: 80 }, async ({ app, page, faults }) => {
        // No scan on screen: the fleet opens all the same, empty.
        await openSection(page, 'Fleet');
        await page.getByRole('heading', { level: 1, name: 'Fleet' }).waitFor();
        await page.getByText('No computer scanned yet').waitFor();
        assert.equal(await tileValue(page, 'computers'), '0');
        found['empty fleet'] = await seriousViolations(page);

        // The names as a technician pastes them: a comment, a repeat in capitals, a bad name.
        await page
          .getByRole('textbox', { name: 'Computers to scan' })
          .fill(['# office', ...scanTargets, 'HEALTHY-PC', '', 'bad name;'].join('\n'));
        await page.getByText('7 computers · 1 repeated name scanned once').waitFor();
        await page.getByRole('spinbutton', { name: /^Computers at once/ }).fill('2');
        const started = page.waitForResponse((response) =>
          response.url().endsWith('/__telvora/invoke/start_fleet_scan'),
        );
        const startRequests = [];
        page.on('request', (request) => {
          if (request.url().endsWith('/start_fleet_scan')) startRequests.push(request);
        });
        await page.getByRole('button', { name: 'Scan these computers' }).click();
        const answer = await (await started).json();
        assert.deepEqual(JSON.parse(startRequests[0].postData()), {
          targets: [...scanTargets, 'bad name;'],
          parallel: 2,
        });
        assert.equal(answer.total, scanTargets.length);
        // Each refused name with the host's reason.
        assert.deepEqual(
          answer.refused.map((refused) => refused.name),
          ['bad name;'],
        );
        const refusedLine = page.locator('.fleet-refused li');
        await refusedLine.filter({ hasText: answer.refused[0].reason }).waitFor();

        // While it runs: one line per computer being scanned, its collector and time.
        await page
          .locator('.fleet-running li')
          .filter({ hasText: /Collector \d+\/23/ })
          .first()
          .waitFor({ timeout: 60_000 });
        found['fleet scan running'] = await seriousViolations(page);
        await page
          .locator('.fleet-scan')
          .screenshot({ path: join(screenshots, 'fleet-scan-running.png') });

        await page
          .getByRole('status')
          .filter({
            hasText: `${scanTargets.length} of ${scanTargets.length} computers done · Completed`,
          })
          .waitFor({ timeout: 240_000 });

        // The finished lines agree with the host's own account of the fleet scan.
        const status = await hostValue(app, 'get_fleet_scan', { fleetScanId: answer.fleetScanId });
        assert.equal(status.state, 'completed');
        for (const target of status.targets) {
          const line = page.locator(`.fleet-finished-row[data-target="${target.name}"]`);
          assert.equal(await line.getAttribute('data-state'), target.state, target.name);
          const text = await line.textContent();
          if (target.state === 'completed') {
            assert.match(
              text,
              new RegExp(`${target.healthScore}/100 ${escapeRegExp(bandWords[target.band])}`),
            );
          } else {
            assert.match(text, target.state === 'unavailable' ? /Unavailable/ : /Failed/);
          }
        }
        const offline = status.targets.find((target) => target.name === 'offline-pc');
        assert.equal(offline.state, 'unavailable');

        // The table is the host's list, once every result has joined it.
        const fleet = (await hostValue(app, 'list_fleet')).computers;
        assert.equal(fleet.length, scanTargets.length);
        await eventually(
          async () => (await shownRows(page)).length === fleet.length,
          'every scanned computer in the table',
        );
        // Which computers and what each shows; the order is checked once sorted below.
        const byComputer = (rows) => [...rows].sort((a, b) => a.computer.localeCompare(b.computer));
        assert.deepEqual(byComputer(await shownRows(page)), byComputer(fleet.map(expectedRow)));
        assert.equal(await tileValue(page, 'computers'), String(fleet.length));
        assert.equal(
          await tileValue(page, 'unavailable'),
          String(fleet.filter((row) => !row.usable).length),
        );
        assert.equal(await tileValue(page, 'stale'), '0');
        for (const band of Object.keys(bandWords)) {
          assert.equal(
            await tileValue(page, band),
            String(fleet.filter((row) => row.usable && row.band === band).length),
            band,
          );
        }

        // Sorting: the best score first, unavailable computers still last.
        const scoreHeading = fleetTable(page).getByRole('columnheader', { name: /^Health score/ });
        await scoreHeading.getByRole('button').click();
        assert.equal(await scoreHeading.getAttribute('aria-sort'), 'descending');
        const byScore = fleet
          .filter((row) => row.usable)
          .map((row) => row.healthScore)
          .sort((a, b) => b - a);
        const shownScores = (await shownRows(page)).map((row) => row.score);
        assert.deepEqual(
          shownScores.slice(0, byScore.length),
          byScore.map((score) => `${score}/100`),
        );
        assert.ok(shownScores.slice(byScore.length).every((score) => score === '—'));

        // Search and band filter.
        const search = page.getByRole('searchbox', { name: 'Search for a computer or a problem' });
        await search.fill('FLEET-000');
        await eventually(
          async () =>
            (await shownRows(page)).every((row) => row.computer.startsWith('FLEET-000')) &&
            (await shownRows(page)).length ===
              fleet.filter((row) => /^FLEET-000/.test(row.computerName)).length,
          'only the fleet machines shown',
        );
        await search.fill('');
        await page.getByRole('combobox', { name: 'Band' }).selectOption('unavailable');
        await eventually(
          async () =>
            JSON.stringify(byComputer(await shownRows(page))) ===
            JSON.stringify(byComputer(fleet.filter((row) => !row.usable).map(expectedRow))),
          'only the unavailable computers shown',
        );
        await page.getByRole('combobox', { name: 'Band' }).selectOption('all');

        // Problems across the fleet, as the host counts them.
        const problems = (await hostValue(app, 'list_fleet_problems')).problems;
        assert.ok(problems.length > 0, 'the servicing computer has problems');
        const shownProblems = page.locator('.fleet-problem');
        assert.equal(await shownProblems.count(), problems.length);
        for (const [index, problem] of problems.entries()) {
          const summary = shownProblems.nth(index).locator('summary');
          assert.match(await summary.textContent(), new RegExp(escapeRegExp(problem.titles.en)));
          assert.match(
            await summary.textContent(),
            new RegExp(`${problem.computerCount} computers?$`),
          );
        }
        found['fleet with results, light'] = await seriousViolations(page);
        await page.screenshot({ path: join(screenshots, 'fleet-light.png'), fullPage: true });

        // A computer under a problem opens its latest scan in the shell.
        const servicing = fleet.find((row) => row.targetComputerName === 'servicing-pc');
        const withServicing = problems.findIndex((problem) =>
          problem.computers.some((computer) => computer.targetComputerName === 'servicing-pc'),
        );
        assert.ok(withServicing >= 0, 'servicing-pc has a problem the fleet lists');
        await shownProblems.nth(withServicing).locator('summary').click();
        await shownProblems
          .nth(withServicing)
          .getByRole('button', { name: new RegExp(`^${escapeRegExp(servicing.computerName)} `) })
          .click();
        const endpoint = page.locator('.topbar-endpoint');
        await endpoint.filter({ hasText: servicing.computerName }).waitFor();
        assert.equal(await page.locator('.section-view').getAttribute('data-view'), 'overview');
        assert.equal(
          await page.getByRole('textbox', { name: /^(Target computer|Poste cible)$/ }).inputValue(),
          'servicing-pc',
        );
        const latest = await hostValue(app, 'load_latest_scan', { computerName: 'servicing-pc' });
        await page
          .getByRole('img', {
            name: `Health score: ${latest.healthScore}/100 · ${bandWords[servicing.band]}`,
          })
          .waitFor();
        // A scan the simulator answered says so once opened too.
        await page
          .getByRole('note')
          .filter({ hasText: /^Simulated/ })
          .waitFor();

        // A table row opens its computer the same way; the fleet scan is still followed.
        await openSection(page, 'Fleet');
        const healthy = fleet.find((row) => row.targetComputerName === 'healthy-pc');
        await fleetTable(page)
          .getByRole('button', { name: new RegExp(`^${escapeRegExp(healthy.computerName)}`) })
          .click();
        await endpoint.filter({ hasText: healthy.computerName }).waitFor();
        await openSection(page, 'Fleet');
        await page
          .getByRole('status')
          .filter({ hasText: `${scanTargets.length} of ${scanTargets.length} computers done` })
          .waitFor();
        assert.match(
          await page.getByRole('textbox', { name: 'Computers to scan' }).inputValue(),
          /^# office\nhealthy-pc\n/,
        );

        // Import: a payload and a corrupt file chosen together; the corrupt one is refused with
        // the host's message for it, and nothing of it is stored.
        const valid = join(work, 'workstation.json');
        const corrupt = join(work, 'corrupt.json');
        writeFileSync(valid, readFileSync(validPayload));
        writeFileSync(corrupt, '{"scanId": "half-written", "signals": [');
        const corruptRefusal = await app.invoke('import_scan_file', {
          fileName: 'corrupt.json',
          text: readFileSync(corrupt, 'utf8'),
        });
        assert.notEqual(corruptRefusal.status, 200);
        assert.equal(typeof corruptRefusal.value, 'string');
        await page.locator('input[type="file"]').setInputFiles([valid, corrupt]);
        const results = page.getByRole('list', { name: 'Imported files' });
        await results
          .locator('li[data-file="corrupt.json"]')
          .filter({ hasText: `Refused: ${corruptRefusal.value}` })
          .waitFor();
        await results
          .locator('li[data-file="workstation.json"]')
          .filter({ hasText: 'Imported: PC-01' })
          .waitFor();
        await fleetTable(page)
          .locator('.fleet-computer-name', { hasText: /^PC-01$/ })
          .waitFor();
        const afterImport = (await hostValue(app, 'list_fleet')).computers;
        assert.equal(afterImport.length, fleet.length + 1);
        // The payload was scanned in 2024: it counts as not scanned for 7 days or more.
        assert.equal(await tileValue(page, 'stale'), '1');

        // Dropped files take the same road.
        await page.evaluate(() => {
          const transfer = new window.DataTransfer();
          transfer.items.add(
            new window.File(['not json'], 'dropped.json', { type: 'application/json' }),
          );
          const zone = document.querySelector('.fleet-drop');
          zone.dispatchEvent(
            new window.DragEvent('dragover', { dataTransfer: transfer, bubbles: true }),
          );
          zone.dispatchEvent(
            new window.DragEvent('drop', { dataTransfer: transfer, bubbles: true }),
          );
        });
        const droppedRefusal = await app.invoke('import_scan_file', {
          fileName: 'dropped.json',
          text: 'not json',
        });
        await results
          .locator('li[data-file="dropped.json"]')
          .filter({ hasText: `Refused: ${droppedRefusal.value}` })
          .waitFor();

        // Stopping the rest: the computers already done stay, the others store nothing.
        // fleet-0001, scanned a second time first, shows its change from its first scan.
        const stopTargets = ['fleet-0001', 'fleet-0004', 'fleet-0005', 'fleet-0006', 'fleet-0007'];
        await page.getByRole('textbox', { name: 'Computers to scan' }).fill(stopTargets.join(', '));
        await page.getByRole('spinbutton', { name: /^Computers at once/ }).fill('1');
        await page.getByRole('button', { name: 'Scan these computers' }).click();
        await page
          .getByRole('status')
          .filter({ hasText: /^[1-3] of 5 computers done · Running/ })
          .waitFor({ timeout: 120_000 });
        await page.getByRole('button', { name: 'Stop the rest' }).click();
        await page
          .getByRole('status')
          .filter({ hasText: /of 5 computers done · Stopped$/ })
          .waitFor({ timeout: 120_000 });
        assert.equal(await page.getByRole('button', { name: 'Stop the rest' }).count(), 0);
        const stoppedLines = page.locator('.fleet-finished-row[data-state="stopped"]');
        assert.ok((await stoppedLines.count()) >= 1, 'some computers were never scanned');
        assert.match(await stoppedLines.first().textContent(), /^fleet-000\dStopped$/);
        const stored = new Set(
          (await hostValue(app, 'list_fleet')).computers.map((row) => row.targetComputerName),
        );
        for (const line of await page.locator('.fleet-finished-row').all()) {
          const name = await line.getAttribute('data-target');
          if (!stopTargets.includes(name)) continue;
          const state = await line.getAttribute('data-state');
          assert.equal(stored.has(name), state !== 'stopped', `${name} (${state}) stored?`);
        }
        await eventually(
          async () => (await shownRows(page)).length === stored.size,
          'the computers done before the stop in the table',
        );
        const again = (await hostValue(app, 'list_fleet')).computers.find(
          (row) => row.targetComputerName === 'fleet-0001',
        );
        assert.equal(again.scanCount, 2);
        assert.equal(typeof again.scoreChange, 'number');
        assert.equal(
          await fleetTable(page)
            .locator('tbody tr', { hasText: again.computerName })
            .locator('.fleet-change')
            .textContent(),
          `${again.scoreChange > 0 ? '+' : ''}${again.scoreChange} (Previous scan: ${again.previousScore}/100)`,
        );

        // French and dark, once.
        await chooseLanguage(page, 'fr');
        await chooseTheme(page, 'dark');
        await page.getByRole('heading', { level: 1, name: 'Parc' }).waitFor();
        await page.getByRole('heading', { name: 'Problèmes sur le parc' }).waitFor();
        await page.getByRole('button', { name: 'Scanner ces postes' }).waitFor();
        found['fleet, French, dark'] = await seriousViolations(page);
        await page.screenshot({ path: join(screenshots, 'fleet-fr-dark.png'), fullPage: true });
        await chooseTheme(page, 'light');
        await chooseLanguage(page, 'en');

        assert.deepEqual(faults, []);
      });
    } finally {
      removeFolder(work);
    }
    assertNoViolations(found);
  },
);

test(
  'from 200 computers the table draws only the rows in view and still counts them all',
  { timeout: 300_000 },
  async () => {
    const found = {};
    await withShell(browser, { simDelayMs: 0 }, async ({ app, page, faults }) => {
      const names = Array.from(
        { length: 200 },
        (_, index) => `fleet-${String(index + 1).padStart(4, '0')}`,
      );
      // One scan's payload brought in as 200 computers' own: the fleet scan road is covered above
      // and by the command's suite, and 200 simulator processes would double the suite's time.
      const { fleetScanId } = await hostValue(app, 'start_fleet_scan', {
        targets: ['fleet-0003'],
      });
      await eventually(
        async () => (await hostValue(app, 'get_fleet_scan', { fleetScanId })).state === 'completed',
        'one computer scanned',
      );
      const stored = await hostValue(app, 'load_latest_scan', { computerName: 'fleet-0003' });
      assert.ok(stored, 'the scan of fleet-0003 is stored');
      for (const name of names) {
        const computerName = name.toUpperCase();
        const result = {
          ...stored,
          scanId: `import-${name}`,
          computerName,
          target: { ...stored.target, computerName: name },
        };
        await hostValue(app, 'import_scan_file', {
          fileName: `${name}.json`,
          text: JSON.stringify(result),
        });
      }
      const fleet = (await hostValue(app, 'list_fleet')).computers;
      assert.equal(fleet.length, names.length);

      await openSection(page, 'Fleet');
      const table = fleetTable(page);
      await table.waitFor();
      assert.equal(await table.getAttribute('aria-rowcount'), String(names.length + 1));
      const drawn = await drawnRows(page).count();
      assert.ok(drawn > 0 && drawn < 100, `${drawn} rows drawn of ${names.length}`);
      await page.getByText(`${names.length} of ${names.length} computers`).waitFor();

      // Sorted by name, the last computer is drawn once the box is scrolled to its end.
      await table
        .getByRole('columnheader', { name: /^Computer/ })
        .getByRole('button')
        .click();
      await page.locator('.explorer-table-viewport').evaluate((box) => {
        box.scrollTop = box.scrollHeight;
      });
      const last = drawnRows(page).filter({ hasText: 'FLEET-0200' });
      await last.waitFor();
      assert.equal(await last.getAttribute('aria-rowindex'), String(names.length + 1));
      found['fleet of 200, scrolled'] = await seriousViolations(page);
      assert.deepEqual(faults, []);
    });
    assertNoViolations(found);
  },
);
