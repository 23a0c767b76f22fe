// The overview of every simulated computer against what `telvora scan --json` finds on the same
// computer: score and band, counters, domains, problems, findings, modules; French; a before/after
// comparison; axe in both themes and languages; screenshots for people to look at.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { seriousViolations } from './support/accessibilityAudit.mjs';
import { launchChromium } from './support/chromiumPage.mjs';
import { withShell } from './support/shellSession.mjs';
import { freshFolder, removeFolder, runTelvoraCommand } from './support/telvoraApp.mjs';
import { scanFromTopBar } from './support/topBarScan.mjs';
import { loadTelvoraEngine } from '../../build/wasm/bin/telvoraEngine.mjs';
import { chooseTheme } from './support/pageTheme.mjs';
import { chooseLanguage } from './support/pageNavigation.mjs';

const screenshots = fileURLToPath(new URL('../../build/screenshots/', import.meta.url));

let browser;
let engine;
before(async () => {
  browser = await launchChromium();
  engine = await loadTelvoraEngine();
  mkdirSync(screenshots, { recursive: true });
});
after(async () => {
  await browser?.close();
});

// What the native analysis finds on the same simulated computer. The unreachable computer ends
// in the command's "no health score" exit, with the analysis still printed.
async function nativeAnalysis(target, { unusable = false } = {}) {
  const dataDir = freshFolder('native');
  try {
    const run = await runTelvoraCommand(['scan', target, '--json'], { dataDir });
    assert.equal(run.code, unusable ? 3 : 0, run.stderr);
    return JSON.parse(run.stdout);
  } finally {
    removeFolder(dataDir);
  }
}

const severityRank = { critical: 5, high: 4, medium: 3, low: 2 };

function expectedProblemTitles(native) {
  return [...native.problems]
    .sort(
      (a, b) =>
        (severityRank[b.severity] ?? 1) - (severityRank[a.severity] ?? 1) ||
        b.confidence - a.confidence,
    )
    .map((problem) => problem.title);
}

function bandOf(score) {
  if (score >= 90) return 'Healthy';
  if (score >= 75) return 'Needs attention';
  if (score >= 55) return 'Degraded';
  return 'Critical';
}

// Sources in order of first appearance, with their signals' statuses.
function nativeSources(native) {
  const sources = new Map();
  for (const signal of native.signals) {
    if (!sources.has(signal.source)) sources.set(signal.source, []);
    sources.get(signal.source).push(signal);
  }
  return sources;
}

function overviewRegion(page, name = 'Endpoint health') {
  return page.getByRole('region', { name });
}

// A whole-page picture from the top, where the sticky bars belong.
async function takePicture(page, name) {
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.screenshot({ path: join(screenshots, name), fullPage: true });
}

// Opens a collapsed block; a click would close it again when it is already open.
async function expand(details) {
  await details.evaluate((element) => {
    element.open = true;
  });
}

// Nothing unfilled or unreadable reaches the screen, and nothing is wider than the window.
async function assertReadable(page, what) {
  const shown = await page.getByRole('main').innerText();
  assert.doesNotMatch(shown, /\{[A-Za-z0-9_]+\}/, `${what}: every placeholder is filled`);
  assert.doesNotMatch(shown, /\bundefined\b|\bNaN\b|\bnull\b|\[object Object\]/, what);
  const overflow = await page.evaluate(
    () => document.documentElement.scrollWidth - document.documentElement.clientWidth,
  );
  assert.equal(overflow, 0, `${what}: nothing scrolls sideways`);
}

async function counters(page) {
  return page
    .locator('.overview-counter')
    .evaluateAll((cards) =>
      Object.fromEntries(
        cards.map((card) => [
          card.querySelector('.overview-counter-label').textContent,
          Number(card.querySelector('.overview-counter-value').textContent),
        ]),
      ),
    );
}

async function meters(page) {
  return page.getByRole('meter').evaluateAll((found) =>
    found.map((meter) => ({
      source: meter.closest('[data-source]').dataset.source,
      name: meter.getAttribute('aria-label'),
      value: Number(meter.getAttribute('aria-valuenow')),
      min: meter.getAttribute('aria-valuemin'),
      max: meter.getAttribute('aria-valuemax'),
      valueText: meter.getAttribute('aria-valuetext'),
    })),
  );
}

// A source whose only alarm is one critical signal scores 65 when a serious problem or a fix
// stands behind it, else 85; checked wherever the real analyses have such a source.
function expectedLoneCriticalScore(native, signals) {
  const ids = new Set(signals.map((signal) => signal.id));
  const backed = native.diagnoses.some(
    (diagnosis) =>
      diagnosis.relatedSignalIds.some((id) => ids.has(id)) &&
      ((diagnosis.status === 'problem' && ['critical', 'high'].includes(diagnosis.severity)) ||
        Boolean(diagnosis.remediationId)),
  );
  return backed ? 65 : 85;
}

// "windows-update" reads "Windows Update".
function collectorTitle(collector) {
  return collector
    .split('-')
    .map((part) => part.charAt(0).toUpperCase() + part.slice(1))
    .join(' ');
}
const categoryLabels = {
  missing: 'Missing',
  timeout: 'Timeout',
  accessDenied: 'Access denied',
  unavailable: 'Unavailable',
  invalidOutput: 'Invalid output',
  executionFailed: 'Execution failed',
  collectorReportedError: 'Collector error',
};

const computers = [
  'localhost',
  'healthy-pc',
  'servicing-pc',
  'lowdisk-pc',
  'security-pc',
  'slow-pc',
  'enterprise-pc',
  'offline-pc',
];

for (const computer of computers) {
  test(`the overview of ${computer} shows what the engine found`, async () => {
    const unusable = computer === 'offline-pc';
    const native = await nativeAnalysis(computer, { unusable });
    await withShell(browser, {}, async ({ page, faults }) => {
      await scanFromTopBar(page, computer);
      const overview = overviewRegion(page);
      await overview.waitFor();

      // Score ring and band.
      const band = unusable ? 'Unavailable' : bandOf(native.healthScore);
      const ring = overview.getByRole('img', { name: /^Health score: / });
      assert.equal(
        await ring.getAttribute('aria-label'),
        unusable
          ? 'Health score: Unavailable'
          : `Health score: ${native.healthScore}/100 · ${band}`,
      );
      assert.equal(
        await ring.locator('.score-ring-value').innerText(),
        unusable ? '—' : String(native.healthScore),
      );
      assert.equal(await ring.locator('.score-ring-scale').count(), unusable ? 0 : 1);
      assert.equal(await overview.locator('.overview-band').innerText(), band);
      assert.match(
        await overview.locator('.overview-header-line').innerText(),
        new RegExp(`· ${band}$`),
      );

      // The live serious finding that holds the score down, named beside it.
      const heldBy = unusable ? null : JSON.parse(engine.scoreHeldBy(JSON.stringify(native), 'en'));
      const heldLine = overview.locator('.overview-held-by');
      if (heldBy) {
        assert.equal(await heldLine.innerText(), `Held below Healthy by: ${heldBy.title}`);
      } else {
        assert.equal(await heldLine.count(), 0);
      }
      if (computer === 'slow-pc') {
        assert.notEqual(band, 'Healthy', 'five live high findings do not read as healthy');
        assert.ok(heldBy, 'slow-pc names what holds its score');
      }

      // Counters.
      assert.deepEqual(await counters(page), {
        'Priority problems': native.problems.filter((p) =>
          ['critical', 'high'].includes(p.severity),
        ).length,
        'Other findings': native.ungroupedDiagnoses.length,
        'Fixes available': native.remediationPlans.filter(
          (plan) => plan.availability === 'available',
        ).length,
      });

      // Limitations: only where the collection was limited.
      const limitations = page.getByRole('region', { name: 'Scan completed with limitations' });
      if (native.runtime.status === 'completedWithLimitations') {
        const runtime = native.runtime;
        assert.equal(await limitations.getAttribute('aria-live'), 'polite');
        const text = await limitations.innerText();
        assert.match(
          text,
          new RegExp(
            `${runtime.completedCollectorCount}/${runtime.expectedCollectorCount} ${runtime.expectedCollectorCount === 1 ? 'collector' : 'collectors'} completed; ${runtime.limitedCollectorCount} ${runtime.limitedCollectorCount === 1 ? 'collector' : 'collectors'} reported a limitation\\.`,
          ),
        );
        assert.match(
          text,
          runtime.confidence === 'insufficient'
            ? /Confidence: insufficient/
            : /Confidence: reduced/,
        );
        const rows = limitations.getByRole('listitem');
        assert.equal(await rows.count(), 0, 'the list starts collapsed');
        await limitations.getByText(`Review limitations (${runtime.limitationCount})`).click();
        assert.equal(await rows.count(), runtime.limitations.length);
        const shownRows = await rows.evaluateAll((items) =>
          items.map((item) => [...item.querySelectorAll('span')].map((cell) => cell.textContent)),
        );
        assert.deepEqual(
          shownRows,
          runtime.limitations.map((limitation) => [
            collectorTitle(limitation.collector),
            categoryLabels[limitation.category],
            limitation.message,
          ]),
        );
      } else {
        assert.equal(await limitations.count(), 0);
      }

      // Domains: one meter per source up to eight, weakest first, each with its own value text.
      const sources = nativeSources(native);
      const shownMeters = await meters(page);
      assert.equal(shownMeters.length, Math.min(8, sources.size));
      for (const meter of shownMeters) {
        assert.deepEqual([meter.min, meter.max], ['0', '100']);
        assert.equal(meter.valueText, `${meter.name}: ${meter.value}/100`);
        const signals = sources.get(meter.source);
        assert.ok(signals, `${meter.source} is a source of the scan`);
        const statuses = signals.map((signal) => signal.status);
        if (statuses.every((status) => status === 'ok')) assert.equal(meter.value, 100);
        else assert.ok(meter.value < 100, `${meter.source} has signals to act on`);
        if (statuses.filter((status) => status !== 'ok').join() === 'critical') {
          assert.equal(meter.value, expectedLoneCriticalScore(native, signals), meter.source);
        }
      }
      const values = shownMeters.map((meter) => meter.value);
      assert.deepEqual(
        values,
        [...values].sort((a, b) => a - b),
        'weakest domains first',
      );

      // Priority problems: every problem, in the shell's order, each a button.
      const problems = page.getByRole('region', { name: 'Priority problems' });
      if (native.problems.length === 0) {
        await problems.getByRole('heading', { name: 'No priority root cause detected' }).waitFor();
      } else {
        const rows = problems.getByRole('button');
        assert.deepEqual(
          await rows.evaluateAll((buttons) =>
            buttons.map((button) => button.querySelector('.problem-title').textContent),
          ),
          expectedProblemTitles(native),
        );
        const fixable = native.problems.filter((problem) =>
          native.remediationPlans.some(
            (plan) => plan.availability === 'available' && plan.problemIds.includes(problem.id),
          ),
        );
        assert.equal(await problems.getByText('Fix available').count(), fixable.length);
      }

      // Other findings: absent without ungrouped diagnoses.
      const findings = page.getByRole('region', { name: 'Other findings' });
      if (native.ungroupedDiagnoses.length === 0) assert.equal(await findings.count(), 0);
      else {
        assert.equal(
          await findings.getByRole('listitem').count(),
          native.ungroupedDiagnoses.length,
        );
      }

      // Endpoint modules: the first eight sources collected, with their signal counts.
      const modules = page.getByRole('region', { name: 'Endpoint modules' }).getByRole('listitem');
      const firstSources = [...sources].slice(0, 8);
      assert.deepEqual(
        await modules.evaluateAll((rows) =>
          rows.map((row) => [
            row.dataset.source,
            row.querySelector('.overview-module-count').textContent,
          ]),
        ),
        firstSources.map(([source, signals]) => [
          source,
          signals.length === 1 ? '1 signal' : `${signals.length} signals`,
        ]),
      );

      // Advanced analysis open; technical data collapsed, with the analysis's counts.
      assert.equal(await overview.locator('details.overview-advanced').getAttribute('open'), '');
      await overview.getByRole('heading', { name: 'Advanced analysis' }).waitFor();
      const technical = overview.locator('details.overview-technical');
      assert.equal(await technical.getAttribute('open'), null);
      assert.equal(
        await technical.locator('summary').innerText(),
        `Technical data · ${native.diagnoses.length} diagnoses · ${native.signals.length} signals`,
      );

      assert.match(
        await overview.locator('.overview-footer').innerText(),
        /· (local|remote)\s+Scan ID scan-\S+ · \d+\.\ds$/,
      );
      await assertReadable(page, computer);
      assert.deepEqual(faults, []);
    });
  });
}

test('in French, the overview of lowdisk-pc reads in French throughout', async () => {
  const native = await nativeAnalysis('lowdisk-pc');
  await withShell(browser, { reducedMotion: 'reduce' }, async ({ page, faults }) => {
    await chooseLanguage(page, 'fr');
    await scanFromTopBar(page, 'lowdisk-pc');
    const overview = overviewRegion(page, 'Santé du poste');
    await overview.waitFor();
    const band = { 'Needs attention': 'À surveiller', Degraded: 'Dégradé', Critical: 'Critique' }[
      bandOf(native.healthScore)
    ];
    assert.ok(band, `lowdisk-pc scores below healthy (${native.healthScore})`);
    await overview
      .getByRole('img', { name: `Score de santé: ${native.healthScore}/100 · ${band}` })
      .waitFor();
    assert.deepEqual(Object.keys(await counters(page)), [
      'Problèmes prioritaires',
      'Autres constats',
      'Corrections disponibles',
    ]);
    const storage = (await meters(page)).find((meter) => meter.source === 'storage');
    assert.equal(storage?.valueText, `Stockage: ${storage?.value}/100`);

    const problems = page.getByRole('region', { name: 'Problèmes prioritaires' });
    const titles = await problems.locator('.problem-title').allInnerTexts();
    assert.equal(titles.length, native.problems.length);
    const english = new Set(native.problems.map((problem) => problem.title));
    assert.ok(
      titles.every((title) => title.trim() !== '' && !english.has(title)),
      `problem titles come from the French narratives: ${titles.join(' | ')}`,
    );
    await problems.getByText('Correction disponible').first().waitFor();
    await page
      .getByRole('region', { name: 'Modules du poste' })
      .getByText(/ signaux$/)
      .first()
      .waitFor();
    assert.match(
      await overview.locator('details.overview-technical summary').innerText(),
      /^Données techniques · \d+ diagnostics · \d+ signaux$/,
    );
    assert.match(await overview.locator('.overview-footer').innerText(), /ID du scan scan-/);
    await assertReadable(page, 'lowdisk-pc in French');
    for (const theme of ['light', 'dark']) {
      await chooseTheme(page, theme);
      await takePicture(page, `overview-lowdisk-pc-fr-${theme}.png`);
    }
    await page.setViewportSize({ width: 700, height: 900 });
    await assertReadable(page, 'lowdisk-pc in French, narrow');
    await takePicture(page, 'overview-lowdisk-pc-fr-narrow-dark.png');
    assert.deepEqual(faults, []);
  });
});

test('a second scan of the same computer shows the before/after card', async () => {
  await withShell(browser, {}, async ({ page, faults }) => {
    await scanFromTopBar(page, 'localhost');
    await overviewRegion(page).waitFor();
    assert.equal(
      await page.getByRole('region', { name: 'Before / After' }).count(),
      0,
      'no card after a first scan',
    );
    const first = Number(await page.locator('.score-ring-value').innerText());
    await scanFromTopBar(page, 'localhost');
    const card = page.getByRole('region', { name: 'Before / After' });
    await card.waitFor();
    const now = Number(await page.locator('.score-ring-value').innerText());
    const figures = await card
      .locator('dl > div')
      .evaluateAll((rows) =>
        rows.map((row) => [
          row.querySelector('dt').textContent,
          row.querySelector('dd').textContent,
        ]),
      );
    const delta = now - first;
    assert.deepEqual(figures, [
      ['Before', `${first}/100`],
      ['After', `${now}/100`],
      ['Change', `${delta > 0 ? '+' : ''}${delta} points`],
      ['Resolved', '0'],
    ]);
    const outcome =
      delta > 0
        ? 'Improvement confirmed'
        : delta < 0
          ? 'Regression detected'
          : 'No material change';
    await card.getByText(outcome, { exact: true }).waitFor();
    assert.equal(await card.getByRole('heading', { name: 'Problems resolved' }).count(), 0);
    assert.deepEqual(faults, []);
  });
});

test('a computer repaired between two scans: resolved problems, the score change, axe and pictures', async () => {
  const profiles = freshFolder('profiles');
  const profile = (base) =>
    writeFileSync(
      join(profiles, 'changing.json'),
      JSON.stringify({
        profile: 'changing-pc',
        extends: base,
        names: ['changing-pc'],
        computerName: 'OPS-LT-0615',
      }),
    );
  try {
    profile('low-disk-space');
    const before = await nativeAnalysis('lowdisk-pc');
    assert.ok(before.problems.length > 0, 'the first scan has problems to resolve');
    await withShell(
      browser,
      { reducedMotion: 'reduce', env: { TELVORA_SIM_PROFILES: profiles } },
      async ({ page, faults }) => {
        await scanFromTopBar(page, 'changing-pc');
        const first = Number(await page.locator('.score-ring-value').innerText());
        profile('healthy-workstation');
        await scanFromTopBar(page, 'changing-pc');
        const card = page.getByRole('region', { name: 'Before / After' });
        await card.waitFor();
        const now = Number(await page.locator('.score-ring-value').innerText());
        assert.ok(now > first, `the repaired computer scores higher (${first} → ${now})`);
        await card.getByText('Improvement confirmed', { exact: true }).waitFor();
        assert.equal(await card.locator('dd').nth(2).innerText(), `+${now - first} points`);
        assert.equal(await card.locator('dd').nth(3).innerText(), String(before.problems.length));
        const resolved = card.getByRole('heading', { name: 'Problems resolved' }).locator('..');
        assert.deepEqual(
          (await resolved.getByRole('listitem').allInnerTexts())
            .map((row) => row.replace(/\s+/g, ' ').trim())
            .sort(),
          before.problems.map((problem) => `✓ ${problem.title}`).sort(),
        );
        const added = card.getByRole('heading', { name: 'New problems' }).locator('..');
        await added.getByText('None', { exact: true }).waitFor();

        const violations = {};
        for (const theme of ['light', 'dark']) {
          await chooseTheme(page, theme);
          violations[theme] = await seriousViolations(page);
          await takePicture(page, `overview-changing-pc-compared-${theme}.png`);
        }
        assert.deepEqual(violations, { light: [], dark: [] });
        assert.deepEqual(faults, []);
      },
    );
  } finally {
    removeFolder(profiles);
  }
});

for (const locale of ['en', 'fr']) {
  test(`${locale}: no serious accessibility violation on the overview, light and dark`, async () => {
    await withShell(browser, { reducedMotion: 'reduce' }, async ({ page, faults }) => {
      await chooseLanguage(page, locale);
      const found = {};
      for (const computer of ['servicing-pc', 'offline-pc']) {
        await scanFromTopBar(page, computer);
        await expand(page.locator('details.overview-technical'));
        if (computer === 'offline-pc') await expand(page.locator('.overview-limitation-details'));
        for (const theme of ['light', 'dark']) {
          await chooseTheme(page, theme);
          found[`${computer}, ${theme}`] = await seriousViolations(page);
          if (locale === 'en') {
            await takePicture(page, `overview-${computer}-${theme}.png`);
          }
        }
      }
      const failing = Object.entries(found).filter(([, violations]) => violations.length > 0);
      assert.deepEqual(
        failing.map(([state]) => state),
        [],
        `serious or critical violations:\n${JSON.stringify(Object.fromEntries(failing), null, 2)}`,
      );
      assert.deepEqual(faults, []);
    });
  });
}
