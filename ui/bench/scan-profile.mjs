// Where the time between the scan result's headers and the painted overview goes: one scan of a
// simulated computer under a Chromium trace, summed on the page's main thread by kind of work
// (self time of the trace's events) and by JavaScript function (self time of the sampling
// profiler). Prints; asserts nothing.
// Usage: node bench/scan-profile.mjs TELVORA TELVORA_SIM [computer] [--from MARK] [--to MARK]
//        [--trace FILE] [--dist FOLDER]   (run from ui/; marks: completed, resultRequested,
//        resultHeaders, overviewShown, painted; FOLDER: a page build to load instead of the
//        app's own, e.g. `npx vite build --minify false --outDir /tmp/page`)
//        or, for a view's first open 1 s after the scan is painted:
//        [--open "Event Logs" --ready '[data-view="eventLogs"] li button'], or for the page's
//        start, from its document to the run button enabled: [--cold yes]
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { extname, join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { chromiumArguments } from '../e2e/support/chromiumPage.mjs';
import { startApp } from './benchApp.mjs';
import { installPageMarks, waitForMark } from './pageMarks.mjs';

const positional = [];
const options = {
  from: 'resultHeaders',
  to: 'painted',
  trace: null,
  dist: null,
  open: null,
  ready: null,
  cold: null,
};
const argv = process.argv.slice(2);
for (let index = 0; index < argv.length; index += 1) {
  const argument = argv[index];
  if (argument.startsWith('--')) options[argument.slice(2)] = argv[(index += 1)];
  else positional.push(argument);
}
const [telvoraArgument, simArgument, computer = 'enterprise-pc'] = positional;
if (!telvoraArgument || !simArgument) {
  console.error('usage: node bench/scan-profile.mjs TELVORA TELVORA_SIM [computer] [--trace FILE]');
  process.exit(2);
}

const categories = [
  'devtools.timeline',
  'disabled-by-default-devtools.timeline',
  'blink.user_timing',
  'v8.execute',
  'disabled-by-default-v8.cpu_profiler',
];

const types = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

// The page's files from a folder (an unminified build, for readable function names); the host
// still answers every command.
async function servePageFrom(context, folder) {
  await context.route(
    (url) => !url.pathname.startsWith('/__telvora/'),
    (route) => {
      const { pathname } = new URL(route.request().url());
      const path = join(folder, pathname.endsWith('/') ? `${pathname}index.html` : pathname);
      if (!existsSync(path)) return route.fulfill({ status: 404, body: 'Not found.' });
      return route.fulfill({
        status: 200,
        contentType: types[extname(path)] ?? 'application/octet-stream',
        body: readFileSync(path),
      });
    },
  );
}

async function traceOneScan() {
  const app = await startApp(resolve(telvoraArgument), resolve(simArgument));
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: chromiumArguments,
  });
  try {
    const context = await browser.newContext({ viewport: { width: 1440, height: 900 } });
    await context.addInitScript(installPageMarks);
    if (options.dist) await servePageFrom(context, options.dist);
    const page = await context.newPage();
    if (options.cold) await browser.startTracing(page, { categories });
    await page.goto(app.url);
    await waitForMark(page, 'interactive');
    if (options.cold) return JSON.parse((await browser.stopTracing()).toString('utf8'));
    if (!options.open) await browser.startTracing(page, { categories });
    await page.locator('#target-computer').fill(computer);
    await page.locator('.topbar-form button[type="submit"]').click();
    await waitForMark(page, 'painted');
    if (options.open) {
      // As the views benchmark does: the overview is read for a moment, then a view opens.
      await page.waitForTimeout(1000);
      await browser.startTracing(page, { categories });
      await openSection(page, options.open, options.ready);
    }
    await page.waitForTimeout(300);
    return JSON.parse((await browser.stopTracing()).toString('utf8'));
  } finally {
    await browser.close();
    await app.stop();
  }
}

// Clicks a sidebar section and marks the click and the first paint after `ready` holds.
function openSection(page, label, ready) {
  return page.evaluate(
    ([sectionLabel, readySelector]) =>
      new Promise((done) => {
        const observer = new window.MutationObserver(() => {
          if (!document.querySelector(readySelector)) return;
          observer.disconnect();
          window.requestAnimationFrame(() => {
            const channel = new window.MessageChannel();
            channel.port1.onmessage = () => {
              window.benchMarks.opened = performance.timeOrigin + performance.now();
              performance.mark('bench:opened');
              done();
            };
            channel.port2.postMessage(null);
          });
        });
        observer.observe(document.body, { subtree: true, childList: true });
        const button = [...document.querySelectorAll('#shell-sidebar button')].find(
          (candidate) => candidate.textContent.trim() === sectionLabel,
        );
        performance.mark('bench:open');
        button.click();
      }),
    [label, ready],
  );
}

function mainThreadOf(events) {
  const mark = events.findLast((event) => event.name.startsWith('bench:'));
  const pid = mark?.pid;
  const thread = events.find(
    (event) =>
      event.name === 'thread_name' && event.pid === pid && event.args?.name === 'CrRendererMain',
  );
  return { pid, tid: thread?.tid };
}

function markTime(events, name) {
  const mark = events.find((event) => event.name === `bench:${name}`);
  if (!mark) throw new Error(`no mark ${name} in the trace`);
  return mark.ts;
}

// Complete events of the thread, nested by time; self time is what no child covers.
function selfTimesByName(events, { pid, tid }, from, to) {
  const spans = events
    .filter((event) => event.pid === pid && event.tid === tid && event.ph === 'X' && event.dur)
    .map((event) => ({ name: event.name, start: event.ts, end: event.ts + event.dur }))
    .sort((left, right) => left.start - right.start || right.end - left.end);
  const clip = (start, end) => Math.max(0, Math.min(end, to) - Math.max(start, from));
  const totals = new Map();
  const stack = [];
  const close = (span) => {
    const own = clip(span.start, span.end) - span.childTime;
    totals.set(span.name, (totals.get(span.name) ?? 0) + own);
  };
  for (const span of spans) {
    while (stack.length && stack[stack.length - 1].end <= span.start) close(stack.pop());
    const parent = stack[stack.length - 1];
    const entry = { ...span, childTime: 0 };
    if (parent) parent.childTime += clip(span.start, Math.min(span.end, parent.end));
    stack.push(entry);
  }
  while (stack.length) close(stack.pop());
  return totals;
}

function functionName(node) {
  const frame = node?.callFrame ?? {};
  const file = (frame.url ?? '').replace(/^.*\//, '').replace(/\?.*$/, '');
  const place = file || (frame.scriptId ? `script ${frame.scriptId}` : '');
  const line = frame.lineNumber === undefined ? '' : `:${frame.lineNumber + 1}`;
  return `${frame.functionName || '(anonymous)'}  ${place}${line}`.trim();
}

// The sampled profile of the thread: each sample's time goes to its leaf function (self) and
// once to every function on its stack (total).
function sampledTimes(events, { pid, tid }, from, to) {
  const profiles = new Map();
  for (const event of events) {
    if (event.pid !== pid) continue;
    if (event.name === 'Profile' && event.tid === tid) {
      profiles.set(event.id, {
        time: event.args.data.startTime,
        nodes: new Map(),
        samples: [],
        deltas: [],
      });
    }
    if (event.name === 'ProfileChunk' && profiles.has(event.id)) {
      const profile = profiles.get(event.id);
      const data = event.args.data;
      for (const node of data.cpuProfile?.nodes ?? []) profile.nodes.set(node.id, node);
      profile.samples.push(...(data.cpuProfile?.samples ?? []));
      profile.deltas.push(...(data.timeDeltas ?? []));
    }
  }
  const self = new Map();
  const total = new Map();
  const add = (totals, name, value) => totals.set(name, (totals.get(name) ?? 0) + value);
  for (const profile of profiles.values()) {
    let time = profile.time;
    for (let index = 0; index < profile.samples.length; index += 1) {
      time += profile.deltas[index];
      if (time < from || time > to) continue;
      const weight = profile.deltas[index + 1] ?? 0;
      let node = profile.nodes.get(profile.samples[index]);
      add(self, functionName(node), weight);
      const seen = new Set();
      while (node) {
        const name = functionName(node);
        if (!seen.has(name)) add(total, name, weight);
        seen.add(name);
        node = profile.nodes.get(node.parent);
      }
    }
  }
  return { self, total };
}

function printTop(title, totals, limit) {
  const sorted = [...totals.entries()].sort((left, right) => right[1] - left[1]);
  const sum = sorted.reduce((total, [, value]) => total + value, 0);
  console.log(`${title} (sum ${(sum / 1000).toFixed(1)} ms)`);
  for (const [name, value] of sorted.slice(0, limit)) {
    if (value < 1000) break;
    console.log(`  ${(value / 1000).toFixed(1).padStart(8)} ms  ${name}`);
  }
}

const trace = await traceOneScan();
if (options.trace) writeFileSync(options.trace, JSON.stringify(trace));
const events = trace.traceEvents;
const thread = mainThreadOf(events);
if (options.cold) Object.assign(options, { from: 'pageStart', to: 'interactive' });
const from = markTime(events, options.open ? 'open' : options.from);
const to = markTime(events, options.open ? 'opened' : options.to);
const measured = options.open ? `open ${options.open}` : `${options.from} -> ${options.to}`;
console.log(`${computer}: ${measured} = ${((to - from) / 1000).toFixed(1)} ms`);
for (const name of ['completed', 'resultRequested', 'resultHeaders', 'overviewShown', 'painted']) {
  const mark = events.find((event) => event.name === `bench:${name}`);
  if (mark) console.log(`  ${name.padEnd(16)} +${((mark.ts - from) / 1000).toFixed(1)} ms`);
}
printTop('Main thread, self time by trace event', selfTimesByName(events, thread, from, to), 25);
const sampled = sampledTimes(events, thread, from, to);
printTop('Main thread, self time by function (sampled)', sampled.self, 40);
printTop('Main thread, total time by function (sampled)', sampled.total, 60);
