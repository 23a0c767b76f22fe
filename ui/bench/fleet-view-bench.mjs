// The Fleet view on a store of 1,000 computers × 30 scans of a realistic computer: from the click
// on the sidebar's Fleet entry to the first frame that shows the table's rows and the tiles (the
// problems are drawn in the same frame, from the same read), and one problem opened onto its
// computers. The first open of each round is on a freshly started app and tab, 1 s after the
// page is interactive; two later opens follow in the same tab (Overview, then Fleet again). Each
// open is also shown as a ratio to a floor taken in the same tab: `list_fleet` asked again the
// way the page asks it, read and parsed. Prints; asserts nothing.
// Usage: node bench/fleet-view-bench.mjs TELVORA TELVORA_SIM   (run from ui/, on a release build
//        that also has telvora-fleet-store-fill beside TELVORA)
import { execFileSync } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { chromiumArguments } from '../e2e/support/chromiumPage.mjs';
import { median, startApp } from './benchApp.mjs';
import { installPageMarks, waitForMark } from './pageMarks.mjs';

const [telvoraArgument, simArgument] = process.argv.slice(2);
if (!telvoraArgument || !simArgument) {
  console.error('usage: node bench/fleet-view-bench.mjs TELVORA TELVORA_SIM');
  process.exit(2);
}
const telvora = resolve(telvoraArgument);
const sim = resolve(simArgument);
const storeFill = join(dirname(telvora), 'telvora-fleet-store-fill');
const computers = 1000;
const scansPerComputer = 30;
const rounds = 5;
const laterOpens = 2;
const floorRepeats = 3;

// The store the way the command benchmark makes it: one realistic analysis result (a scan of the
// simulated low-disk computer), copied into 1,000 computers × 30 scans.
function makeFleetStore(work) {
  const base = execFileSync(telvora, ['scan', 'lowdisk-pc', '--json'], {
    env: {
      ...process.env,
      TELVORA_POWERSHELL: sim,
      TELVORA_SIM_DELAY_MS: '0',
      TELVORA_SIM_STATE: join(work, 'sim'),
      TELVORA_DATA_DIR: join(work, 'base'),
      XDG_RUNTIME_DIR: work,
      HOME: work,
    },
    stdio: ['ignore', 'pipe', 'ignore'],
    maxBuffer: 1 << 28,
  });
  const resultFile = join(work, 'base.json');
  writeFileSync(resultFile, base);
  const dataDir = join(work, 'fleet');
  mkdirSync(dataDir, { recursive: true });
  const startedAt = performance.now();
  execFileSync(storeFill, [
    join(dataDir, 'telvora.db'),
    resultFile,
    String(computers),
    String(scansPerComputer),
  ]);
  return { dataDir, fillMs: performance.now() - startedAt };
}

// Runs in the page before its scripts, after the page marks. Keeps each fleet command as the page
// asked it (for the floor) and when it was asked and answered; `benchOpen(start)` calls `start`
// and answers, in milliseconds from it, when the table's rows were first in the document, when
// the problem list was, and the frame that paints both and the task after it.
function installFleetMeasure() {
  window.benchFleetRequests = {};
  window.benchFleetTimes = {};
  const pageFetch = window.fetch;
  window.fetch = async (input, init) => {
    const url = String(input instanceof window.Request ? input.url : input);
    const command = /\/invoke\/(list_fleet(?:_problems)?)$/.exec(url)?.[1];
    if (!command) return pageFetch(input, init);
    window.benchFleetRequests[command] = { url, init };
    window.benchFleetTimes[`${command} asked`] ??= performance.now();
    const response = await pageFetch(input, init);
    window.benchFleetTimes[`${command} answered`] ??= performance.now();
    return response;
  };

  // The tiles count 0 computers until the fleet is read, and are drawn with the rows.
  const rowsShown = () =>
    document.querySelector('[data-view="fleet"] .fleet-computers tbody tr:not([aria-hidden])') &&
    document.querySelector('.fleet-tiles [data-tile="computers"] .ops-tile-value')?.textContent !==
      '0';
  // Until the fleet is read the problems show their empty state: it counts only with the rows.
  const problemsShown = () =>
    document.querySelector('[data-view="fleet"] .fleet-problem-list') ||
    (rowsShown() && document.querySelector('[data-view="fleet"] .fleet-problems .ops-empty'));
  window.benchOpen = (start) =>
    new Promise((done) => {
      window.benchFleetTimes = {};
      const startedAt = performance.now();
      const times = {};
      const check = () => {
        if (times.rows === undefined && rowsShown()) times.rows = performance.now() - startedAt;
        if (times.problems === undefined && problemsShown())
          times.problems = performance.now() - startedAt;
        return times.rows !== undefined && times.problems !== undefined;
      };
      const observer = new window.MutationObserver(() => {
        if (!check()) return;
        observer.disconnect();
        window.requestAnimationFrame(() => {
          const channel = new window.MessageChannel();
          channel.port1.onmessage = () => {
            times.painted = performance.now() - startedAt;
            for (const [name, at] of Object.entries(window.benchFleetTimes))
              times[name] = at - startedAt;
            done(times);
          };
          channel.port2.postMessage(null);
        });
      });
      observer.observe(document.body, { subtree: true, childList: true, characterData: true });
      start();
    });
}

function sidebarClick(label) {
  return (
    `[...document.querySelectorAll('#shell-sidebar button')]` +
    `.find((b) => b.querySelector('.sidebar-item-label')?.textContent.trim() === ${JSON.stringify(label)})` +
    `.click()`
  );
}

function openFleet(page) {
  return page.evaluate(`window.benchOpen(() => ${sidebarClick('Fleet')})`);
}

// The first problem's heading clicked: its computers are already in the document, closed.
function openFirstProblem(page) {
  return page.evaluate(
    () =>
      new Promise((done) => {
        const details = document.querySelector('[data-view="fleet"] details.fleet-problem');
        const startedAt = performance.now();
        const observer = new window.MutationObserver(() => {
          if (!details.open) return;
          observer.disconnect();
          window.requestAnimationFrame(() => {
            const channel = new window.MessageChannel();
            channel.port1.onmessage = () =>
              done({
                painted: performance.now() - startedAt,
                computers: details.querySelectorAll('.fleet-problem-computers li').length,
              });
            channel.port2.postMessage(null);
          });
        });
        observer.observe(details, { attributes: true, attributeFilter: ['open'] });
        details.querySelector('summary').click();
      }),
  );
}

// In the page: a fleet command asked again the way the page asked it, read and parsed.
function commandFloor(page, command) {
  return page.evaluate(async (name) => {
    const { url, init } = window.benchFleetRequests[name];
    const startedAt = performance.now();
    const response = await window.benchFetch(url, init);
    const value = JSON.parse(await response.text());
    if (value === null || typeof value !== 'object') throw new Error(`no ${name} answer`);
    return performance.now() - startedAt;
  }, command);
}

async function floors(page) {
  // After the view's own idle work, so that the floor does not wait behind it.
  await page.waitForTimeout(500);
  const fleet = [];
  const problems = [];
  for (let repeat = 0; repeat < floorRepeats; repeat += 1) {
    fleet.push(await commandFloor(page, 'list_fleet'));
    problems.push(await commandFloor(page, 'list_fleet_problems'));
  }
  return { fleet: median(fleet), problems: median(problems) };
}

// What the first round's page shows, to tell that the whole store was read.
function shownFleet(page) {
  return page.evaluate(() => ({
    computersTile: document.querySelector('.fleet-tiles [data-tile="computers"] .ops-tile-value')
      ?.textContent,
    rowsDrawn: document.querySelectorAll('.fleet-computers tbody tr:not([aria-hidden])').length,
    problems: document.querySelectorAll('.fleet-problem-list > li').length,
    answerBytes: Object.fromEntries(
      performance
        .getEntriesByType('resource')
        .filter((entry) => /\/invoke\/list_fleet(_problems)?$/.test(entry.name))
        .map((entry) => [entry.name.replace(/^.*\//, ''), entry.decodedBodySize]),
    ),
  }));
}

async function round(browser, dataDir, figures) {
  const app = await startApp(telvora, sim, { dataDir });
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 } });
  try {
    await context.addInitScript(installPageMarks);
    await context.addInitScript(installFleetMeasure);
    const page = await context.newPage();
    await page.goto(app.url);
    await waitForMark(page, 'interactive');
    // A person looks at the first screen for a moment; the views' scripts arrive meanwhile.
    await page.waitForTimeout(1000);
    const first = await openFleet(page);
    figures.shown ??= await shownFleet(page);
    const problem = await openFirstProblem(page);
    const firstFloor = await floors(page);
    figures.first.push({ ...first, floor: firstFloor.fleet, problemsFloor: firstFloor.problems });
    figures.problem.push({ ...problem, floor: firstFloor.fleet });
    for (let open = 0; open < laterOpens; open += 1) {
      await page.evaluate(sidebarClick('Overview'));
      await page.waitForSelector('[data-view="fleet"]', { state: 'detached' });
      await page.waitForTimeout(300);
      const later = await openFleet(page);
      const laterFloor = await floors(page);
      figures.later.push({ ...later, floor: laterFloor.fleet, problemsFloor: laterFloor.problems });
    }
  } finally {
    await context.close();
    await app.stop();
  }
}

function ms(value) {
  return value === undefined ? '—' : `${value.toFixed(1)} ms`;
}

function middle(figures, name) {
  const values = figures.map((figure) => figure[name]).filter((value) => value !== undefined);
  return values.length ? median(values) : undefined;
}

function report(title, figures, target) {
  const painted = middle(figures, 'painted');
  const verdict = painted <= target ? 'meets' : 'MISSES';
  const ratio = median(figures.map((figure) => figure.painted / figure.floor));
  console.log(title);
  for (const [label, name] of [
    ['click -> list_fleet asked', 'list_fleet asked'],
    ['click -> list_fleet answered', 'list_fleet answered'],
    ['click -> problems answered', 'list_fleet_problems answered'],
    ['click -> rows, tiles in doc.', 'rows'],
    ['click -> problems in doc.', 'problems'],
  ]) {
    console.log(`  ${label.padEnd(30)} ${ms(middle(figures, name)).padStart(9)}`);
  }
  console.log(
    `  ${'click -> painted'.padEnd(30)} ${ms(painted).padStart(9)}   ` +
      `target <= ${target} ms: ${verdict}`,
  );
  console.log(
    `  ${'floor (list_fleet fetch+parse)'.padEnd(30)} ${ms(middle(figures, 'floor')).padStart(9)}`,
  );
  console.log(
    `  ${'list_fleet_problems fetch+parse'.padEnd(30)} ${ms(middle(figures, 'problemsFloor')).padStart(9)}   (not in the floor)`,
  );
  console.log(`  ${'ratio to the floor'.padEnd(30)} ${ratio.toFixed(2).padStart(7)}x`);
  console.log(
    `  all runs: ${figures
      .map(
        (figure) => `${figure.painted.toFixed(0)} (${(figure.painted / figure.floor).toFixed(1)}x)`,
      )
      .join(', ')}\n`,
  );
}

const work = mkdtempSync(join(tmpdir(), 'telvora-bench-fleet-view-'));
chmodSync(work, 0o700);
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: chromiumArguments,
});
try {
  const loadAtStart = loadavg();
  const { dataDir, fillMs } = makeFleetStore(work);
  const figures = { first: [], later: [], problem: [] };
  for (let run = 0; run < rounds; run += 1) await round(browser, dataDir, figures);
  const loadAtEnd = loadavg();
  const shown = figures.shown;
  console.log(`telvora: ${telvora}`);
  console.log(
    `store: ${computers} computers × ${scansPerComputer} scans of lowdisk-pc's result ` +
      `(filled in ${(fillMs / 1000).toFixed(1)} s)`,
  );
  console.log(
    `page showed: computers tile ${shown.computersTile}, ${shown.rowsDrawn} rows drawn, ` +
      `${shown.problems} problems; answers ` +
      Object.entries(shown.answerBytes)
        .map(([name, bytes]) => `${name} ${(bytes / 1000).toFixed(0)} kB`)
        .join(', '),
  );
  console.log(
    `${rounds} rounds, each a fresh app and tab; first open 1 s after interactive, then ` +
      `${laterOpens} later opens; medians`,
  );
  console.log(`load average at start: ${loadAtStart.map((load) => load.toFixed(2)).join(', ')}`);
  console.log(`load average at end:   ${loadAtEnd.map((load) => load.toFixed(2)).join(', ')}\n`);
  report('Fleet view open -> painted, first open (fresh app)', figures.first, 300);
  report('Fleet view open -> painted, later opens (same tab)', figures.later, 300);
  const problemPainted = middle(figures.problem, 'painted');
  console.log('First problem opened -> its computers painted');
  console.log(
    `  ${figures.problem[0].computers} computers listed; click -> painted ${ms(problemPainted)}` +
      ` (no target); ratio to the list_fleet floor ` +
      `${median(figures.problem.map((figure) => figure.painted / figure.floor)).toFixed(2)}x`,
  );
  console.log(
    `  all runs: ${figures.problem.map((figure) => figure.painted.toFixed(0)).join(', ')}`,
  );
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
