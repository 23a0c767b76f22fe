// Figures of the scan views on the large simulated computer (16,000 System log events, 3,000
// recent changes, a 5 MB result): opening the event log view, one keystroke in its search,
// opening the timeline, and opening the overview. Each figure runs in the page, from the user's
// action to the first paint after the view is drawn. Prints; asserts nothing.
// Usage: node bench/views-bench.mjs TELVORA TELVORA_SIM   (run from ui/, on a release build)
import { resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { chromiumArguments } from '../e2e/support/chromiumPage.mjs';
import { median, startApp } from './benchApp.mjs';

const [telvoraArgument, simArgument] = process.argv.slice(2);
if (!telvoraArgument || !simArgument) {
  console.error('usage: node bench/views-bench.mjs TELVORA TELVORA_SIM');
  process.exit(2);
}
const telvora = resolve(telvoraArgument);
const sim = resolve(simArgument);
const runs = 7;

// Runs in the page before its scripts: `benchAction(start, ready)` calls `start`, waits until
// `ready()` holds after a DOM change, then for the frame that paints it and the task after it;
// answers the milliseconds from the start.
function installMeasure() {
  window.benchAction = (start, ready) =>
    new Promise((done) => {
      const startedAt = performance.now();
      const painted = () =>
        window.requestAnimationFrame(() => {
          const channel = new window.MessageChannel();
          channel.port1.onmessage = () => done(performance.now() - startedAt);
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

async function openSection(page, label, readyExpression) {
  return page.evaluate(
    `window.benchAction(() => ${sidebarButton(label)}.click(), () => Boolean(${readyExpression}))`,
  );
}

const eventRowsShown = `document.querySelector('[data-view="eventLogs"] li button')`;
const timelineShown = `document.querySelector('[data-view="timeline"] li')`;
const overviewShown = `document.getElementById('overview-title')`;

async function keystroke(page) {
  const search = page.locator('[data-view="eventLogs"] input').first();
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
          const view = input.closest('[data-view]') ?? document.body;
          // Rows already on screen may stay as they are; the list's height changes.
          observer.observe(view, {
            subtree: true,
            childList: true,
            characterData: true,
            attributes: true,
          });
        },
        { once: true },
      );
    });
  });
  // "7" narrows 16,000 events to those whose provider, message or id holds it.
  await page.keyboard.press('7');
  return page.evaluate(() => window.benchKeystroke);
}

function ms(value) {
  return `${value.toFixed(1)} ms`;
}

function line(label, values, target) {
  const value = median(values);
  const verdict = value <= target ? 'meets' : 'MISSES';
  console.log(
    `  ${label.padEnd(34)} ${ms(value).padStart(10)}   target <= ${target} ms: ${verdict}` +
      `   (runs: ${values.map((v) => v.toFixed(0)).join(', ')})`,
  );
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
  await page.locator('#target-computer').fill('enterprise-pc');
  await page.locator('.topbar-form button[type="submit"]').click();
  await page.waitForSelector('#overview-title', { timeout: 300_000 });
  // A person reads the overview for a moment before opening another view; the page uses such
  // idle time to prepare the event list.
  await page.waitForTimeout(1000);

  const figures = { eventsFirst: [], events: [], keystroke: [], timeline: [], overview: [] };
  for (let run = 0; run < runs; run += 1) {
    const events = await openSection(page, 'Event Logs', eventRowsShown);
    (run === 0 ? figures.eventsFirst : figures.events).push(events);
    figures.keystroke.push(await keystroke(page));
    figures.timeline.push(await openSection(page, 'Recent changes', timelineShown));
    figures.overview.push(await openSection(page, 'Overview', overviewShown));
  }
  console.log(`telvora: ${telvora}`);
  console.log('large-enterprise scan: 16,000 events, 3,000 recent changes, 5 MB result');
  console.log(`median of ${runs} runs (event view: first open, 1 s after the overview, apart)`);
  line('event view, first open', figures.eventsFirst, 100);
  line('event view, later opens', figures.events, 100);
  line('search keystroke', figures.keystroke, 50);
  line('timeline view open', figures.timeline, 100);
  line('overview open', figures.overview, 200);
  await context.close();
} finally {
  await app.stop();
  await browser.close();
}
