// The scan road as a user walks it: empty state, a scan with live progress, the analysis, the
// comparison with the scan before, failed and unusable scans, and a blank target.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { launchChromium, runButtonName } from './support/chromiumPage.mjs';
import { eventually } from './support/eventually.mjs';
import { withShell } from './support/shellSession.mjs';
import { freshFolder, removeFolder, runTelvoraCommand } from './support/telvoraApp.mjs';
import { scanFromTopBar, startTopBarScan, waitForScanEnd } from './support/topBarScan.mjs';

const localhostComputer = JSON.parse(
  readFileSync(new URL('../../sim/profiles/localhost.json', import.meta.url), 'utf8'),
).computerName;
const logoName = 'Telvora Vuze — Endpoint Intelligence';

let browser;
before(async () => {
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
});

function topBarComputer(page) {
  return page.getByRole('banner').getByText(/· Telvora Core$|^No scan loaded$/);
}

async function visibleMainLogo(page) {
  const logo = page.getByRole('main').getByRole('img', { name: logoName });
  assert.equal(await logo.count(), 1, 'one logo shows in the empty state, the one of the theme');
  return logo.evaluate((image) => ({
    source: image.getAttribute('src'),
    loaded: image.complete && image.naturalWidth > 0,
  }));
}

// Records, at every change of the page while the progress status shows, its text, the bar's
// value, the run button's label and whether the controls that would change the scan are locked.
function recordProgress(page) {
  return page.evaluate(() => {
    const seen = { texts: [], values: [], runLabels: new Set(), unlocked: [] };
    window.progressSeen = seen;
    new window.MutationObserver(() => {
      const bar = document.querySelector('[role="status"] [role="progressbar"]');
      if (!bar) return;
      const text = bar.closest('[role="status"]').textContent;
      if (seen.texts[seen.texts.length - 1] !== text) seen.texts.push(text);
      seen.values.push(Number(bar.getAttribute('aria-valuenow')));
      const run = document.querySelector('.topbar-form button[type="submit"]');
      seen.runLabels.add(run.textContent);
      const controls = [run, document.getElementById('target-computer')];
      controls.push(document.querySelector('.topbar-form select'));
      controls.push(document.querySelector('.topbar-form button[aria-label^="Appearance"]'));
      for (const control of controls) if (!control.disabled) seen.unlocked.push(control.outerHTML);
    }).observe(document.body, {
      subtree: true,
      childList: true,
      characterData: true,
      attributes: true,
    });
  });
}

// What `telvora scan --json` finds on the same simulated computer, analysed natively.
async function nativeAnalysis(target) {
  const dataDir = freshFolder('native');
  try {
    const run = await runTelvoraCommand(['scan', target, '--json'], { dataDir });
    assert.equal(run.code, 0, run.stderr);
    return JSON.parse(run.stdout);
  } finally {
    removeFolder(dataDir);
  }
}

function scoreShown(overviewText) {
  const found = /Health score\s+(\d{1,3})\b/i.exec(overviewText);
  assert.ok(found, `a score is shown: ${overviewText}`);
  return Number(found[1]);
}

async function overviewText(page) {
  const overview = page.getByRole('region', { name: 'Endpoint health' });
  await overview.waitFor();
  return overview.innerText();
}

test('a first scan of localhost: empty state, live progress, then the analysis', async () => {
  await withShell(browser, { simDelayMs: 60 }, async ({ page, faults }) => {
    assert.deepEqual(await visibleMainLogo(page), {
      source: '/brand/telvora-lite-light-transparent.png',
      loaded: true,
    });
    await page.getByRole('heading', { level: 1, name: 'Diagnose a Windows endpoint' }).waitFor();
    assert.equal(await topBarComputer(page).innerText(), 'No scan loaded');
    const target = page.getByRole('textbox', { name: 'Target computer' });
    assert.equal(await target.inputValue(), 'localhost');
    assert.equal(await page.getByRole('button', { name: 'Export report' }).count(), 0);

    await recordProgress(page);
    await startTopBarScan(page, 'localhost');
    await waitForScanEnd(page);

    const progress = await page.evaluate(() => ({
      ...window.progressSeen,
      runLabels: [...window.progressSeen.runLabels],
    }));
    assert.ok(progress.texts.length >= 2, `progress changed: ${JSON.stringify(progress.texts)}`);
    assert.ok(Math.max(...progress.values) > Math.min(...progress.values), 'the bar moved');
    assert.ok(progress.values.every((value) => value >= 0 && value <= 100));
    assert.deepEqual(progress.runLabels, ['Scanning…']);
    assert.deepEqual(progress.unlocked, [], 'the controls are locked while scanning');

    const native = await nativeAnalysis('localhost');
    const overview = await overviewText(page);
    assert.equal(
      scoreShown(overview),
      native.healthScore,
      'the page and the native analysis agree',
    );
    const problems = page.getByRole('region', { name: 'Priority problems' });
    if (native.problems.length === 0) {
      await problems.getByText('No priority root cause detected').waitFor();
    } else {
      assert.equal(await problems.getByRole('listitem').count(), native.problems.length);
    }
    assert.doesNotMatch(overview, /Before \/ After/i, 'a first scan has nothing to compare with');
    assert.equal(await topBarComputer(page).innerText(), `${localhostComputer} · Telvora Core`);
    assert.ok(await page.getByRole('button', { name: 'Export report' }).isEnabled());
    assert.doesNotMatch(
      await page.getByRole('main').innerText(),
      /\{[A-Za-z0-9_]+\}/,
      'every placeholder of a shown text is filled',
    );
    assert.deepEqual(faults, []);
  });
});

test('a second scan of the same computer, named differently, is compared with the first', async () => {
  await withShell(browser, {}, async ({ page, faults }) => {
    await scanFromTopBar(page, '127.0.0.1');
    const first = scoreShown(await overviewText(page));
    await scanFromTopBar(page, ' LOCALHOST ');
    const comparison = page.getByRole('region', { name: 'Before / After' });
    await comparison.waitFor();
    const [before, after, change] = await comparison.locator('dd').allInnerTexts();
    assert.equal(before, `${first}/100`, 'the first score is the one before');
    const now = scoreShown(await overviewText(page));
    assert.equal(after, `${now}/100`, 'the new score is the one after');
    assert.match(change, /^[+-]?\d+ points$/);
    assert.deepEqual(faults, []);
  });
});

const severityRank = { critical: 5, high: 4, medium: 3, low: 2 };

test('a computer with problems lists them most severe first, as the native analysis finds them', async () => {
  await withShell(browser, {}, async ({ page }) => {
    await scanFromTopBar(page, 'lowdisk-pc');
    const native = await nativeAnalysis('lowdisk-pc');
    assert.ok(native.problems.length > 1, 'the profile has several problems to order');
    const expected = [...native.problems]
      .sort(
        (a, b) =>
          (severityRank[b.severity] ?? 1) - (severityRank[a.severity] ?? 1) ||
          b.confidence - a.confidence,
      )
      .map((problem) => problem.title);
    const rows = page.getByRole('region', { name: 'Priority problems' }).getByRole('listitem');
    await rows.first().waitFor();
    const shown = await rows.evaluateAll((items) =>
      items.map((item) => item.querySelector('.problem-title').textContent),
    );
    assert.deepEqual(shown, expected);
    assert.equal(scoreShown(await overviewText(page)), native.healthScore);
  });
});

test('a failed scan shows the error and keeps the scan and comparison already shown', async () => {
  const profiles = freshFolder('profiles');
  writeFileSync(
    join(profiles, 'crashing.json'),
    JSON.stringify({
      profile: 'crashing-pc',
      extends: 'localhost',
      names: ['crashing-pc'],
      computerName: 'TLV-WS-0999',
      faults: ['crash-mid-scan'],
    }),
  );
  try {
    await withShell(browser, { env: { TELVORA_SIM_PROFILES: profiles } }, async ({ page }) => {
      await scanFromTopBar(page, 'localhost');
      await scanFromTopBar(page, 'localhost');
      const before = await overviewText(page);
      assert.match(before, /Before \/ After/i);

      await scanFromTopBar(page, 'crashing-pc');
      const alert = page.getByRole('alert');
      await alert.waitFor();
      assert.notEqual((await alert.innerText()).trim(), '', 'the banner says why');
      assert.equal(await overviewText(page), before, 'the earlier analysis stays on screen');
      assert.equal(await topBarComputer(page).innerText(), `${localhostComputer} · Telvora Core`);

      // The next good scan clears the banner.
      await scanFromTopBar(page, 'localhost');
      await eventually(async () => (await page.getByRole('alert').count()) === 0, 'banner gone');
    });
  } finally {
    removeFolder(profiles);
  }
});

test('an unreachable computer is shown, but not compared, not kept in history, not exported', async () => {
  await withShell(browser, {}, async ({ app, page }) => {
    await scanFromTopBar(page, 'localhost');
    await scanFromTopBar(page, 'offline-pc');
    await scanFromTopBar(page, 'offline-pc');
    const overview = await overviewText(page);
    assert.match(overview, /Health score\s+—/i, 'no score for a scan where nothing was collected');
    assert.doesNotMatch(overview, /Before \/ After/i);
    assert.doesNotMatch(await topBarComputer(page).innerText(), /^No scan loaded$/);
    assert.ok(await page.getByRole('button', { name: 'Export report' }).isDisabled());

    const offline = await app.invoke('list_scan_history', { computerName: 'offline-pc' });
    assert.deepEqual(offline, { status: 200, value: [] });
    const computers = await app.invoke('list_history_computers');
    assert.equal(computers.status, 200, JSON.stringify(computers.value));
    assert.deepEqual(
      computers.value.map((row) => row.computerName.toLowerCase()),
      [localhostComputer.toLowerCase()],
      'only the usable scan entered the history',
    );
  });
});

test('a blank target disables the run button and Enter starts nothing', async () => {
  await withShell(browser, {}, async ({ page }) => {
    const started = [];
    page.on('request', (request) => {
      if (request.url().includes('/invoke/start_telvora_scan')) started.push(request.url());
    });
    const target = page.getByRole('textbox', { name: 'Target computer' });
    for (const blank of ['', '   ', '\t  ']) {
      await target.fill(blank);
      assert.ok(
        await page.getByRole('button', { name: runButtonName }).isDisabled(),
        JSON.stringify(blank),
      );
      await target.press('Enter');
      assert.equal(await page.getByRole('button', { name: 'Scanning…' }).count(), 0);
    }
    // A request sent by the page after the presses arrives after any scan request they made.
    await page.evaluate(() => window.fetch('/favicon.svg'));
    assert.deepEqual(started, []);
    await page.getByRole('heading', { level: 1, name: 'Diagnose a Windows endpoint' }).waitFor();
  });
});
