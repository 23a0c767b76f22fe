// Figures of the explorers on the inventory-heavy simulated computer (3,000 applications, 5,000
// services, 5,000 drivers): showing each explorer once its inventory has arrived, one keystroke
// in its search, one sort by a column. Each figure runs in the page, up to the first paint after
// the change is drawn. Prints; asserts nothing.
// Usage: node bench/explorers-bench.mjs TELVORA TELVORA_SIM   (run from ui/)
import { resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { chromiumArguments } from '../e2e/support/chromiumPage.mjs';
import { median, startApp } from './benchApp.mjs';

const [telvoraArgument, simArgument] = process.argv.slice(2);
if (!telvoraArgument || !simArgument) {
  console.error('usage: node bench/explorers-bench.mjs TELVORA TELVORA_SIM');
  process.exit(2);
}
const telvora = resolve(telvoraArgument);
const sim = resolve(simArgument);
// Each run scans again, so that every explorer opens on a scan it has not collected yet.
const runs = 5;

const explorers = [
  {
    kind: 'applications',
    label: 'Applications',
    command: 'get_installed_applications',
    sortHeading: 'Publisher',
  },
  { kind: 'services', label: 'Services', command: 'get_services_inventory', sortHeading: 'Name' },
  { kind: 'drivers', label: 'Drivers', command: 'get_drivers_inventory', sortHeading: 'Provider' },
];

// Runs in the page before its scripts. Inventory answers are read whole before the page gets
// them, and the time they were complete is kept: "arrived". `benchAfter(start, ready, from)`
// calls `start`, waits until `ready()` holds after a DOM change, then for the frame that paints
// it and the task after it; answers the milliseconds since `from()` (the start by default).
function installMeasure() {
  const inventoryCommand = /\/__telvora\/invoke\/get_(installed_applications|\w+_inventory)$/;
  const fetchOfPage = window.fetch.bind(window);
  window.benchArrivedAt = null;
  window.fetch = async (input, init) => {
    const response = await fetchOfPage(input, init);
    if (!inventoryCommand.test(String(input))) return response;
    const body = await response.text();
    window.benchArrivedAt = performance.now();
    return new window.Response(body, { status: response.status, headers: response.headers });
  };
  window.benchAfter = (start, ready, from) =>
    new Promise((done) => {
      const startedAt = performance.now();
      const painted = () =>
        window.requestAnimationFrame(() => {
          const channel = new window.MessageChannel();
          channel.port1.onmessage = () => done(performance.now() - (from?.() ?? startedAt));
          channel.port2.postMessage(null);
        });
      const observer = new window.MutationObserver(() => {
        if (!ready()) return;
        observer.disconnect();
        painted();
      });
      observer.observe(document.body, { subtree: true, childList: true, characterData: true });
      start();
    });
}

function sidebarButton(label) {
  return `[...document.querySelectorAll('#shell-sidebar button')].find((b) => b.textContent.trim() === ${JSON.stringify(label)})`;
}

// From the inventory's arrival to the paint that shows its table.
async function show(page, explorer) {
  return page.evaluate(
    `window.benchArrivedAt = null;
     window.benchAfter(
       () => ${sidebarButton(explorer.label)}.click(),
       () => window.benchArrivedAt !== null &&
         Boolean(document.querySelector('[data-view="${explorer.kind}"] .explorer-table tbody tr')),
       () => window.benchArrivedAt,
     )`,
  );
}

// From the key press to the paint after the view changed.
async function keystroke(page, explorer) {
  const search = page.locator(`[data-view="${explorer.kind}"] input[type="search"]`);
  await search.fill('');
  await search.focus();
  await page.evaluate(() => {
    window.benchKeystroke = new Promise((done) => {
      const input = document.activeElement;
      input.addEventListener(
        'keydown',
        () => {
          const startedAt = performance.now();
          const observer = new window.MutationObserver(() => {
            observer.disconnect();
            window.requestAnimationFrame(() => {
              const channel = new window.MessageChannel();
              channel.port1.onmessage = () => done(performance.now() - startedAt);
              channel.port2.postMessage(null);
            });
          });
          observer.observe(input.closest('[data-view]'), {
            subtree: true,
            childList: true,
            characterData: true,
          });
        },
        { once: true },
      );
    });
  });
  await page.keyboard.press('7');
  const figure = await page.evaluate(() => window.benchKeystroke);
  await search.fill('');
  return figure;
}

// From the click on a heading to the paint of the table sorted by it.
async function sort(page, explorer) {
  const headingButton = `[...document.querySelectorAll('[data-view="${explorer.kind}"] th button')].find((b) => b.textContent.startsWith(${JSON.stringify(explorer.sortHeading)}))`;
  return page.evaluate(
    `(() => {
       const before = document.querySelector('[data-view="${explorer.kind}"] th[aria-sort="ascending"], [data-view="${explorer.kind}"] th[aria-sort="descending"]');
       const beforeText = before ? before.getAttribute('aria-sort') + before.textContent : '';
       return window.benchAfter(
         () => ${headingButton}.click(),
         () => {
           const now = document.querySelector('[data-view="${explorer.kind}"] th[aria-sort="ascending"], [data-view="${explorer.kind}"] th[aria-sort="descending"]');
           return Boolean(now) && now.getAttribute('aria-sort') + now.textContent !== beforeText;
         },
       );
     })()`,
  );
}

function ms(value) {
  return `${value.toFixed(1)} ms`;
}

function line(label, values, target) {
  const value = median(values);
  const verdict = value <= target ? 'meets' : 'MISSES';
  console.log(
    `  ${label.padEnd(30)} ${ms(value).padStart(10)}   target <= ${target} ms: ${verdict}` +
      `   (runs: ${values.map((v) => v.toFixed(0)).join(', ')})`,
  );
}

async function scan(page) {
  await page.locator('#target-computer').fill('inventory-pc');
  const analysed = page.waitForResponse(
    (response) => response.url().endsWith('/__telvora/invoke/get_telvora_scan_result'),
    { timeout: 300_000 },
  );
  await page.locator('.topbar-form button[type="submit"]').click();
  await analysed;
  await page
    .locator('.topbar-form button[type="submit"]:not([disabled])', { hasText: 'Run scan' })
    .waitFor({ timeout: 300_000 });
}

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: chromiumArguments,
});
const app = await startApp(telvora, sim);
try {
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 } });
  await context.addInitScript(installMeasure);
  const page = await context.newPage();
  await page.goto(app.url);
  await page.locator('.topbar-form button[type="submit"]:not([disabled])').waitFor();

  const figures = Object.fromEntries(
    explorers.map((explorer) => [explorer.kind, { show: [], keystroke: [], sort: [] }]),
  );
  for (let run = 0; run < runs; run += 1) {
    await page.evaluate(`${sidebarButton('Overview')}?.click()`);
    await scan(page);
    for (const explorer of explorers) {
      figures[explorer.kind].show.push(await show(page, explorer));
      figures[explorer.kind].keystroke.push(await keystroke(page, explorer));
      figures[explorer.kind].sort.push(await sort(page, explorer));
    }
  }
  console.log(`telvora: ${telvora}`);
  console.log('inventory-heavy computer: 3,000 applications, 5,000 services, 5,000 drivers');
  console.log(`median of ${runs} runs, each on a new scan`);
  for (const explorer of explorers) {
    const figure = figures[explorer.kind];
    line(`${explorer.kind}: show`, figure.show, 150);
    line(`${explorer.kind}: search keystroke`, figure.keystroke, 50);
    line(`${explorer.kind}: sort`, figure.sort, 100);
  }
  await context.close();
} finally {
  await app.stop();
  await browser.close();
}
