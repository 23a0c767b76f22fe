// Page figures against their targets: cold start to an interactive page, scan completed to the
// analysis painted, and the Brotli size of what the page loads. Prints; asserts nothing.
// Usage: node bench/page-bench.mjs TELVORA TELVORA_SIM   (run from ui/, on a release build)
import { readFileSync, readdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { constants, brotliCompressSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { chromiumArguments } from '../e2e/support/chromiumPage.mjs';
import { median, startApp } from './benchApp.mjs';

const [telvoraArgument, simArgument] = process.argv.slice(2);
if (!telvoraArgument || !simArgument) {
  console.error('usage: node bench/page-bench.mjs TELVORA TELVORA_SIM');
  process.exit(2);
}
const telvora = resolve(telvoraArgument);
const sim = resolve(simArgument);
const runs = 5;
const dist = fileURLToPath(new URL('../dist/', import.meta.url));

// Runs in the page before its own scripts. Marks, in epoch milliseconds: when the run button
// is first enabled; when the page first learns that the scan job completed (event stream or
// poll answer); when it asks for the result and has its headers; and the first frame after the
// overview heading appears.
function installPageMarks() {
  const marks = {};
  window.benchMarks = marks;
  const now = () => performance.timeOrigin + performance.now();
  const markOnce = (name) => {
    if (marks[name] === undefined) marks[name] = now();
  };
  const seeStatus = (status) => {
    if (status && status.state === 'completed') markOnce('completed');
  };

  const originalFetch = window.fetch.bind(window);
  window.fetch = async (input, init) => {
    const url = String(input instanceof window.Request ? input.url : input);
    if (url.endsWith('/invoke/get_telvora_scan_result')) markOnce('resultRequested');
    const response = await originalFetch(input, init);
    if (url.endsWith('/invoke/get_telvora_scan_result')) markOnce('resultHeaders');
    if (url.endsWith('/invoke/get_telvora_scan_job')) {
      response
        .clone()
        .json()
        .then(seeStatus, () => undefined);
    }
    return response;
  };

  const OriginalEventSource = window.EventSource;
  window.EventSource = class extends OriginalEventSource {
    constructor(...args) {
      super(...args);
      this.addEventListener('telvora://scan-job', (event) => {
        try {
          seeStatus(JSON.parse(event.data));
        } catch {
          // Not a status: nothing to mark.
        }
      });
    }
  };

  new window.MutationObserver(() => {
    const run = document.querySelector('.topbar-form button[type="submit"]');
    if (run && !run.disabled) markOnce('interactive');
    if (marks.painted === undefined && marks.overviewShown === undefined) {
      if (document.getElementById('overview-title')) {
        markOnce('overviewShown');
        // The frame that draws the overview, then the task after it: the paint has happened.
        window.requestAnimationFrame(() => {
          const channel = new window.MessageChannel();
          channel.port1.onmessage = () => markOnce('painted');
          channel.port2.postMessage(null);
        });
      }
    }
  }).observe(document, { subtree: true, childList: true, attributes: true });
}

async function waitForMark(page, name, timeout = 300_000) {
  await page.waitForFunction((mark) => window.benchMarks?.[mark] !== undefined, name, {
    timeout,
    polling: 20,
  });
  return page.evaluate(() => ({ ...window.benchMarks }));
}

// The browser context and its tab are made first, so that only the app and the page are timed.
async function newTab(browser) {
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 } });
  await context.addInitScript(installPageMarks);
  const page = await context.newPage();
  return { context, page };
}

async function coldStart(browser) {
  const figures = [];
  for (let run = 0; run < runs; run += 1) {
    const { context, page } = await newTab(browser);
    const app = await startApp(telvora, sim);
    await page.goto(app.url);
    const marks = await waitForMark(page, 'interactive');
    const navigationStart = await page.evaluate(() => performance.timeOrigin);
    figures.push({
      total: marks.interactive - app.spawnedAt,
      address: app.addressAt - app.spawnedAt,
      inPage: marks.interactive - navigationStart,
    });
    await context.close();
    await app.stop();
  }
  return figures;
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
    figures.push({
      total: marks.painted - marks.completed,
      untilRequested: marks.resultRequested - marks.completed,
      transfer: marks.resultHeaders - marks.resultRequested,
      afterHeaders: marks.painted - marks.resultHeaders,
      payload,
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

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: chromiumArguments,
});
try {
  console.log(`telvora: ${telvora}`);
  console.log(`runs per figure: ${runs}; figures are medians\n`);

  const cold = await coldStart(browser);
  const coldMedian = median(cold.map((figure) => figure.total));
  console.log('Cold start: process spawn -> run button enabled (browser already running)');
  console.log(`  spawn -> address line      ${ms(median(cold.map((figure) => figure.address)))}`);
  console.log(`  navigation -> interactive  ${ms(median(cold.map((figure) => figure.inPage)))}`);
  console.log(
    `  spawn -> interactive       ${ms(coldMedian)}   target <= 400 ms: ${verdict(coldMedian, 400)}`,
  );
  console.log(`  all runs: ${cold.map((figure) => figure.total.toFixed(0)).join(', ')} ms\n`);

  for (const [label, target, limit] of [
    ['realistic (localhost)', 'localhost', 100],
    ['realistic (healthy-workstation)', 'healthy-pc', 100],
    ['large (large-enterprise)', 'enterprise-pc', 600],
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
    console.log(`  all runs: ${figures.map((figure) => figure.total.toFixed(0)).join(', ')} ms\n`);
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
