// Figures of the scan views on the large simulated computer (16,000 System log events, 3,000
// recent changes, a 5 MB result): opening the event log view, one keystroke in its search,
// opening the timeline, and opening the overview. Each figure runs in the page, from the user's
// action to the first paint after the view is drawn, and is also shown as a ratio to a floor
// taken just before it in the same page. Prints; asserts nothing.
// Usage: node bench/views-bench.mjs TELVORA TELVORA_SIM   (run from ui/, on a release build)
import { loadavg } from 'node:os';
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
const rounds = 5;
const opensPerRound = 3;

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

// The same measure around a change that costs nothing: one element added to the page. What any
// figure here costs at least, on this machine at this moment.
function frameFloor(page) {
  return page.evaluate(() => {
    const marker = document.createElement('i');
    return window
      .benchAction(
        () => document.body.append(marker),
        () => marker.isConnected,
      )
      .finally(() => marker.remove());
  });
}

function line(label, values, floors, target) {
  const value = median(values);
  const verdict = value <= target ? 'meets' : 'MISSES';
  const ratio = median(values.map((figure, index) => figure / floors[index]));
  console.log(
    `  ${label.padEnd(26)} ${ms(value).padStart(9)}  ${ratio.toFixed(1).padStart(5)}x floor` +
      `   target <= ${target} ms: ${verdict}   (runs: ${values.map((v) => v.toFixed(0)).join(', ')})`,
  );
}

// Each round is a fresh app and page: the first opens are what a person sees after a scan.
async function round(browser, figures) {
  const app = await startApp(telvora, sim);
  const context = await browser.newContext({ viewport: { width: 1440, height: 900 } });
  try {
    await context.addInitScript(installMeasure);
    const page = await context.newPage();
    await page.goto(app.url);
    await page.locator('#target-computer').fill('enterprise-pc');
    await page.locator('.topbar-form button[type="submit"]').click();
    await page.waitForSelector('#overview-title', { timeout: 300_000 });
    // A person reads the overview for a moment before opening another view.
    await page.waitForTimeout(1000);
    for (let open = 0; open < opensPerRound; open += 1) {
      const first = open === 0;
      const floor = await frameFloor(page);
      const events = await openSection(page, 'Event Logs', eventRowsShown);
      const typed = await keystroke(page);
      const timeline = await openSection(page, 'Recent changes', timelineShown);
      const overview = await openSection(page, 'Overview', overviewShown);
      const add = (name, value) => {
        figures[name].push(value);
        figures[`${name}Floor`].push(floor);
      };
      add(first ? 'eventsFirst' : 'events', events);
      add(first ? 'timelineFirst' : 'timeline', timeline);
      add('keystroke', typed);
      add('overview', overview);
      figures.floor.push(floor);
    }
  } finally {
    await context.close();
    await app.stop();
  }
}

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: chromiumArguments,
});
try {
  const names = ['eventsFirst', 'events', 'keystroke', 'timelineFirst', 'timeline', 'overview'];
  const figures = { floor: [] };
  for (const name of names) {
    figures[name] = [];
    figures[`${name}Floor`] = [];
  }
  const loadAtStart = loadavg();
  for (let run = 0; run < rounds; run += 1) await round(browser, figures);
  console.log(`telvora: ${telvora}`);
  console.log('large-enterprise scan: 16,000 events, 3,000 recent changes, 5 MB result');
  console.log(
    `${rounds} fresh pages, ${opensPerRound} opens each; medians; the first opens come 1 s ` +
      'after the overview is painted',
  );
  console.log(`load average at start: ${loadAtStart.map((load) => load.toFixed(2)).join(', ')}`);
  console.log(`  floor (one element added)  ${ms(median(figures.floor))}`);
  line('event view, first open', figures.eventsFirst, figures.eventsFirstFloor, 100);
  line('event view, later opens', figures.events, figures.eventsFloor, 100);
  line('search keystroke', figures.keystroke, figures.keystrokeFloor, 50);
  line('timeline, first open', figures.timelineFirst, figures.timelineFirstFloor, 100);
  line('timeline, later opens', figures.timeline, figures.timelineFloor, 100);
  line('overview open', figures.overview, figures.overviewFloor, 200);
} finally {
  await browser.close();
}
