// Page figures against their targets: cold start to an interactive page, scan completed to the
// analysis painted, and the Brotli size of what the page loads. Each timed figure is also shown
// as a ratio to a floor taken in the same run, which says how busy the machine was: for the cold
// start, starting the program only to print its help and loading one small file from a running
// app in a fresh tab; for a scan, fetching the same result again in the same page and parsing it
// into objects. Prints; asserts nothing.
// Usage: node bench/page-bench.mjs TELVORA TELVORA_SIM   (run from ui/, on a release build)
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { loadavg } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { constants, brotliCompressSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { chromiumArguments } from '../e2e/support/chromiumPage.mjs';
import { epochNow, median, startApp } from './benchApp.mjs';
import { installPageMarks, waitForMark } from './pageMarks.mjs';

const [telvoraArgument, simArgument] = process.argv.slice(2);
if (!telvoraArgument || !simArgument) {
  console.error('usage: node bench/page-bench.mjs TELVORA TELVORA_SIM');
  process.exit(2);
}
const telvora = resolve(telvoraArgument);
const sim = resolve(simArgument);
const runs = 5;
const dist = fileURLToPath(new URL('../dist/', import.meta.url));

// The browser context and its tab are made first, so that only the app and the page are timed.
async function newTab(browser) {
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 } });
  await context.addInitScript(installPageMarks);
  const page = await context.newPage();
  return { context, page };
}

// What starting the program costs at all: spawned to exited, printing its help.
function programStartFloor() {
  return new Promise((done, failed) => {
    const startedAt = epochNow();
    const child = spawn(telvora, ['--help'], { stdio: 'ignore' });
    child.on('error', failed);
    child.on('exit', () => done(epochNow() - startedAt));
  });
}

// What loading a page from the app costs at all: a fresh tab, one small file, its load event.
async function pageLoadFloor(browser, url) {
  const { context, page } = await newTab(browser);
  const startedAt = epochNow();
  await page.goto(new URL('/favicon.svg', url).href, { waitUntil: 'load' });
  const elapsed = epochNow() - startedAt;
  await context.close();
  return elapsed;
}

async function coldStart(browser) {
  const figures = [];
  for (let run = 0; run < runs; run += 1) {
    const { context, page } = await newTab(browser);
    const app = await startApp(telvora, sim);
    await page.goto(app.url);
    const marks = await waitForMark(page, 'interactive');
    const navigationStart = await page.evaluate(() => performance.timeOrigin);
    await context.close();
    const floor = (await programStartFloor()) + (await pageLoadFloor(browser, app.url));
    figures.push({
      total: marks.interactive - app.spawnedAt,
      address: app.addressAt - app.spawnedAt,
      inPage: marks.interactive - navigationStart,
      floor,
    });
    await app.stop();
  }
  return figures;
}

// In the page, once the overview is painted: the same result asked again the way the page asked
// it, read and parsed into objects (the answer is the payload's JSON text, itself JSON).
function resultFloor() {
  return (async () => {
    const { url, init } = window.benchResultRequest;
    const startedAt = performance.now();
    const response = await window.benchFetch(url, init);
    let value = JSON.parse(await response.text());
    if (typeof value === 'string') value = JSON.parse(value);
    if (value === null || typeof value !== 'object') throw new Error('no result to parse');
    return performance.now() - startedAt;
  })();
}

async function completedToPainted(browser, target) {
  const figures = [];
  for (let run = 0; run < runs; run += 1) {
    const { context, page } = await newTab(browser);
    const app = await startApp(telvora, sim);
    await page.goto(app.url);
    await waitForMark(page, 'interactive');
    await page.locator('#target-computer').fill(target);
    await page.locator('.topbar-form button[type="submit"]').click();
    const marks = await waitForMark(page, 'painted');
    const payload = await page.evaluate(() => {
      const entries = performance.getEntriesByType('resource');
      const result = entries.filter((entry) => entry.name.endsWith('/get_telvora_scan_result'));
      return result.length ? result[result.length - 1].decodedBodySize : 0;
    });
    // After the page's own idle work, so that the floor does not wait behind it.
    await page.waitForTimeout(500);
    const floors = [];
    for (let repeat = 0; repeat < 3; repeat += 1) floors.push(await page.evaluate(resultFloor));
    figures.push({
      total: marks.painted - marks.completed,
      untilRequested: marks.resultRequested - marks.completed,
      transfer: marks.resultHeaders - marks.resultRequested,
      afterHeaders: marks.painted - marks.resultHeaders,
      payload,
      floor: median(floors),
    });
    await context.close();
    await app.stop();
  }
  return figures;
}

function brotliSize(path) {
  const data = readFileSync(path);
  return brotliCompressSync(data, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: 11,
      [constants.BROTLI_PARAM_SIZE_HINT]: data.length,
    },
  }).length;
}

// The scripts and style sheets that index.html names are the first load; other chunks are
// fetched later, the WebAssembly engine on start.
function assetSizes() {
  const html = readFileSync(join(dist, 'index.html'), 'utf8');
  const named = new Set(
    [...html.matchAll(/(?:src|href)="\/?(assets\/[^"]+)"/g)].map((match) => match[1]),
  );
  return readdirSync(join(dist, 'assets'))
    .filter((file) => /\.(js|css|wasm)$/.test(file))
    .map((file) => {
      const path = join(dist, 'assets', file);
      return {
        file,
        raw: readFileSync(path).length,
        brotli: brotliSize(path),
        firstLoad: named.has(`assets/${file}`),
      };
    });
}

function ms(value) {
  return `${value.toFixed(1)} ms`;
}

function verdict(value, target) {
  return value <= target ? 'meets' : 'MISSES';
}

// The median of each run's figure over its own floor.
function ratio(figures) {
  return `${median(figures.map((figure) => figure.total / figure.floor)).toFixed(2)}x`;
}

function runsOf(figures) {
  return figures
    .map((figure) => `${figure.total.toFixed(0)} (${(figure.total / figure.floor).toFixed(1)}x)`)
    .join(', ');
}

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: chromiumArguments,
});
try {
  console.log(`telvora: ${telvora}`);
  console.log(`runs per figure: ${runs}; figures are medians`);
  console.log(
    `load average at start: ${loadavg()
      .map((load) => load.toFixed(2))
      .join(', ')}\n`,
  );

  const cold = await coldStart(browser);
  const coldMedian = median(cold.map((figure) => figure.total));
  console.log('Cold start: process spawn -> run button enabled (browser already running)');
  console.log(`  spawn -> address line      ${ms(median(cold.map((figure) => figure.address)))}`);
  console.log(`  navigation -> interactive  ${ms(median(cold.map((figure) => figure.inPage)))}`);
  console.log(
    `  spawn -> interactive       ${ms(coldMedian)}   target <= 400 ms: ${verdict(coldMedian, 400)}`,
  );
  console.log(`  floor (help + small file)  ${ms(median(cold.map((figure) => figure.floor)))}`);
  console.log(`  ratio to the floor         ${ratio(cold)}`);
  console.log(`  all runs: ${runsOf(cold)}\n`);

  for (const [label, target, limit, ratioLimit] of [
    ['realistic (localhost)', 'localhost', 100, null],
    ['realistic (healthy-workstation)', 'healthy-pc', 100, null],
    ['large (large-enterprise)', 'enterprise-pc', 600, 3],
  ]) {
    const figures = await completedToPainted(browser, target);
    const total = median(figures.map((figure) => figure.total));
    console.log(`Scan completed -> overview painted, ${label}`);
    console.log(`  result payload             ${(figures[0].payload / 1e6).toFixed(2)} MB`);
    console.log(
      `  completed -> result asked  ${ms(median(figures.map((figure) => figure.untilRequested)))}`,
    );
    console.log(
      `  result asked -> headers    ${ms(median(figures.map((figure) => figure.transfer)))}`,
    );
    console.log(
      `  headers -> painted         ${ms(median(figures.map((figure) => figure.afterHeaders)))}`,
    );
    console.log(
      `  completed -> painted       ${ms(total)}   target <= ${limit} ms: ${verdict(total, limit)}`,
    );
    console.log(
      `  floor (fetch + parse)      ${ms(median(figures.map((figure) => figure.floor)))}`,
    );
    const ratioMedian = median(figures.map((figure) => figure.total / figure.floor));
    console.log(
      `  ratio to the floor         ${ratio(figures)}` +
        (ratioLimit ? `   target <= ${ratioLimit}x: ${verdict(ratioMedian, ratioLimit)}` : ''),
    );
    console.log(`  all runs: ${runsOf(figures)}\n`);
  }

  const assets = assetSizes();
  console.log('Brotli (quality 11) of ui/dist/assets');
  for (const asset of assets) {
    const kind = asset.firstLoad ? 'first load' : asset.file.endsWith('.wasm') ? 'engine' : 'later';
    console.log(
      `  ${asset.file.padEnd(40)} ${String(asset.raw).padStart(9)} B raw  ` +
        `${String(asset.brotli).padStart(8)} B brotli  (${kind})`,
    );
  }
  const firstLoad = assets
    .filter((asset) => asset.firstLoad && /\.(js|css)$/.test(asset.file))
    .reduce((sum, asset) => sum + asset.brotli, 0);
  console.log(
    `  first-load JS+CSS          ${(firstLoad / 1000).toFixed(1)} kB   ` +
      `target <= 200 kB: ${verdict(firstLoad, 200_000)}`,
  );
  const wasm = assets.filter((asset) => asset.file.endsWith('.wasm'));
  const wasmTotal = wasm.reduce((sum, asset) => sum + asset.brotli, 0);
  console.log(`  WebAssembly engine         ${(wasmTotal / 1000).toFixed(1)} kB (no target)`);
} finally {
  await browser.close();
}
