// The problem detail drawer as a user meets it: each problem row of the overview opens it on
// that problem, it shows the parts the problem warrants with the engine's own narratives, keeps
// focus and scrolling to itself while open, closes with Escape, its close button or the
// backdrop, and gives focus back to the row. Checked in English on every simulated computer
// with problems, in French on one, and with axe in both themes.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { loadTelvoraEngine } from '../../build/wasm/bin/telvoraEngine.mjs';
import { seriousViolations } from './support/accessibilityAudit.mjs';
import { launchChromium } from './support/chromiumPage.mjs';
import { withShell } from './support/shellSession.mjs';
import { scanFromTopBar } from './support/topBarScan.mjs';
import { chooseTheme } from './support/pageTheme.mjs';
import { chooseLanguage } from './support/pageNavigation.mjs';

const screenshots = fileURLToPath(new URL('../../build/screenshots/', import.meta.url));

// Simulated computers whose scans have problems, by profile and a name that reaches them.
const computers = [
  { profile: 'broken-servicing', target: 'servicing-pc' },
  { profile: 'low-disk-space', target: 'lowdisk-pc' },
];

const words = {
  en: {
    priorityProblems: 'Priority problems',
    whatsWrong: 'What is wrong',
    currentImpact: 'Current impact',
    why: 'Why Telvora thinks so',
    temporalContext: 'Temporal context',
    healthScoreImpact: 'Health score impact',
    recommendedAction: 'Recommended action',
    relatedFindings: (count) => `Related findings (${count})`,
    technicalEvidence: (count) => `Technical evidence (${count})`,
    analysisLimits: 'Analysis limits',
    close: 'Close problem details',
    available: 'Available',
    planned: 'Planned',
    manual: 'Manual',
    canFix: 'Telvora can fix this problem',
    points: 'points',
  },
  fr: {
    priorityProblems: 'Problèmes prioritaires',
    whatsWrong: 'Ce qui ne va pas',
    currentImpact: 'Impact actuel',
    why: 'Pourquoi Telvora le pense',
    temporalContext: 'Contexte temporel',
    healthScoreImpact: 'Impact sur le score de santé',
    recommendedAction: 'Action recommandée',
    relatedFindings: (count) => `Constats liés (${count})`,
    technicalEvidence: (count) => `Preuves techniques (${count})`,
    analysisLimits: 'Limites de l’analyse',
    close: 'Fermer le détail du problème',
    available: 'Disponible',
    planned: 'Planifiée',
    manual: 'Manuelle',
    canFix: 'Telvora peut corriger ce problème',
    points: 'points',
  },
};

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

// What the page analysed, as it stored it.
async function shownScan(app, target) {
  const { status, value } = await app.invoke('load_latest_scan', { computerName: target });
  assert.equal(status, 200, `the stored scan of ${target}`);
  assert.ok(value && Array.isArray(value.problems), `a stored analysis for ${target}`);
  return value;
}

function narratives(problem, locale) {
  const json = JSON.stringify(problem);
  return {
    display: JSON.parse(engine.problemTexts(json, locale)),
    explanation: JSON.parse(engine.problemExplanation(json, locale)),
  };
}

// The overview is free to arrange itself: a problem row is a button, carrying the problem's
// title, inside the part of the page headed "Priority problems".
function problemRow(page, locale, title) {
  const list = page
    .getByRole('heading', { name: words[locale].priorityProblems, exact: true })
    .locator('xpath=ancestor::*[.//li//button][1]');
  return list.getByRole('button', { name: title }).first();
}

// The names of the drawer's parts, in reading order.
function sectionNames(dialog) {
  return dialog
    .locator('section[aria-labelledby]')
    .evaluateAll((sections) =>
      sections.map((section) =>
        document.getElementById(section.getAttribute('aria-labelledby')).textContent.trim(),
      ),
    );
}

function expectedSections(problem, explanation, locale) {
  const w = words[locale];
  const related = problem.relatedDiagnoses?.length ?? 0;
  return [
    w.whatsWrong,
    w.currentImpact,
    w.why,
    ...(problem.temporalCorrelation ? [w.temporalContext] : []),
    ...(problem.healthImpact ? [w.healthScoreImpact] : []),
    w.recommendedAction,
    ...(related > 0 ? [w.relatedFindings(related)] : []),
    w.technicalEvidence(problem.evidenceIds.length),
    ...(explanation.analysisLimits.length > 0 ? [w.analysisLimits] : []),
  ];
}

function fixWord(scan, problem, locale) {
  const plans = scan.remediationPlans.filter((plan) => plan.problemIds.includes(problem.id));
  if (plans.some((plan) => plan.availability === 'available')) return words[locale].available;
  return plans.length > 0 ? words[locale].planned : words[locale].manual;
}

async function openDrawer(page, locale, title) {
  const row = problemRow(page, locale, title);
  await row.click();
  const dialog = page.getByRole('dialog', { name: title, exact: true });
  await dialog.waitFor();
  return { row, dialog };
}

function focusIsIn(locator) {
  return locator.evaluate((element) => element.contains(document.activeElement));
}

// Everything the drawer should say about the problem, and how it behaves while open.
async function checkOpenDrawer(page, dialog, scan, problem, locale) {
  const w = words[locale];
  const { display, explanation } = narratives(problem, locale);
  assert.deepEqual(await sectionNames(dialog), expectedSections(problem, explanation, locale));

  const close = dialog.getByRole('button', { name: w.close, exact: true });
  assert.ok(
    await close.evaluate((button) => button === document.activeElement),
    'focus starts on the close button',
  );
  assert.equal(await dialog.getAttribute('aria-modal'), 'true');

  const why = dialog.getByRole('region', { name: w.why, exact: true });
  await why.getByText(display.headline, { exact: true }).waitFor();
  assert.deepEqual(
    await why
      .getByRole('listitem')
      .evaluateAll((items) => items.map((item) => item.querySelector('p').textContent)),
    explanation.causalSteps,
    'one causal sentence per step, in order',
  );
  assert.equal(explanation.causalSteps.length, problem.explanation.causalChain.length);

  if (problem.healthImpact) {
    const impact = dialog.getByRole('region', { name: w.healthScoreImpact, exact: true });
    await impact
      .getByText(`-${problem.healthImpact.penalty} ${w.points}`, { exact: true })
      .waitFor();
    assert.equal(await impact.locator('dt').count(), 8, 'eight health impact facts');
  }

  const action = dialog.getByRole('region', { name: w.recommendedAction, exact: true });
  await action.getByText(display.recommendedAction, { exact: true }).waitFor();
  await action.getByText(fixWord(scan, problem, locale), { exact: true }).waitFor();
  assert.equal(
    await action.getByText(w.canFix, { exact: true }).count(),
    fixWord(scan, problem, locale) === w.available ? 1 : 0,
    'the fix callout shows exactly when a plan is available',
  );

  // The collapsed parts open on a press and list what they count.
  const evidence = dialog.getByRole('region', {
    name: w.technicalEvidence(problem.evidenceIds.length),
    exact: true,
  });
  const chips = evidence.locator('li');
  assert.equal(await chips.first().isVisible(), false, 'technical evidence starts collapsed');
  await evidence.getByText(w.technicalEvidence(problem.evidenceIds.length)).click();
  assert.deepEqual(await chips.allTextContents(), problem.evidenceIds);
  if (problem.relatedDiagnoses.length > 0) {
    const related = dialog.getByRole('region', {
      name: w.relatedFindings(problem.relatedDiagnoses.length),
      exact: true,
    });
    await related.getByText(w.relatedFindings(problem.relatedDiagnoses.length)).click();
    for (const finding of explanation.relatedFindings) {
      await related.getByText(finding.explanation, { exact: true }).waitFor();
    }
  }

  // The page behind does not scroll; a press inside the panel leaves it open.
  assert.equal(
    await page.evaluate(() => window.getComputedStyle(document.documentElement).overflow),
    'hidden',
  );
  await dialog.getByRole('heading', { level: 2 }).click();
  assert.ok(await dialog.isVisible(), 'a press inside the panel keeps it open');

  // Tab cycles inside the dialog in both directions.
  await close.focus();
  const stops = await dialog.evaluate(
    (element) =>
      [...element.querySelectorAll('button, summary, a[href]')].filter(
        (item) => item.getClientRects().length > 0,
      ).length,
  );
  for (let press = 0; press < stops; press += 1) {
    await page.keyboard.press('Tab');
    assert.ok(await focusIsIn(dialog), `Tab ${press + 1} stays in the drawer`);
  }
  assert.ok(
    await close.evaluate((button) => button === document.activeElement),
    'Tab wraps back to the first control',
  );
  await page.keyboard.press('Shift+Tab');
  assert.ok(await focusIsIn(dialog), 'Shift+Tab from the first control stays in the drawer');
  return display;
}

const closeWays = {
  escape: (page) => page.keyboard.press('Escape'),
  'close button': (page, dialog, locale) =>
    dialog.getByRole('button', { name: words[locale].close, exact: true }).click(),
  // The backdrop shows left of the panel, here over the sidebar's navigation: the press closes
  // the drawer and the rest of the click must not reach what was under it.
  backdrop: (page) => page.mouse.click(100, 200),
};

async function closeAndCheck(page, dialog, row, way, locale, overflowBefore) {
  await closeWays[way](page, dialog, locale);
  await dialog.waitFor({ state: 'detached' });
  assert.ok(
    await row.evaluate((button) => button === document.activeElement),
    `after closing by ${way}, focus is back on the problem row`,
  );
  assert.ok(await row.isVisible(), `after closing by ${way}, the overview is still shown`);
  assert.equal(
    await page.evaluate(() => document.documentElement.style.overflow),
    overflowBefore,
    'the page scrolls again as before',
  );
}

// The drawer of the first problem with its folded parts open, audited and pictured per theme.
async function auditAndPicture(page, locale, title, picture) {
  const found = {};
  for (const theme of ['light', 'dark']) {
    await chooseTheme(page, theme);
    const { dialog } = await openDrawer(page, locale, title);
    for (const summary of await dialog.locator('summary').all()) await summary.click();
    found[theme] = await seriousViolations(page);
    // The top of the drawer, then the end of it with the folded parts opened.
    await dialog.evaluate((panel) => panel.scrollTo(0, 0));
    await page.screenshot({ path: join(screenshots, `${picture}-${theme}.png`) });
    await dialog.evaluate((panel) => panel.scrollTo(0, panel.scrollHeight));
    await page.screenshot({ path: join(screenshots, `${picture}-${theme}-end.png`) });
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
  }
  const failing = Object.entries(found).filter(([, violations]) => violations.length > 0);
  assert.deepEqual(
    failing.map(([theme]) => theme),
    [],
    `${picture}: serious or critical violations:\n${JSON.stringify(Object.fromEntries(failing), null, 2)}`,
  );
}

const options = { viewport: { width: 1440, height: 1100 }, reducedMotion: 'reduce' };

for (const { profile, target } of computers) {
  test(`${profile}: every problem row opens its drawer, which closes back onto the row`, async () => {
    await withShell(browser, options, async ({ app, page, faults }) => {
      await scanFromTopBar(page, target);
      const scan = await shownScan(app, target);
      assert.ok(scan.problems.length > 0, `${profile} has problems to show`);
      const overflowBefore = await page.evaluate(() => document.documentElement.style.overflow);
      for (const problem of scan.problems) {
        const { display } = narratives(problem, 'en');
        for (const way of Object.keys(closeWays)) {
          const { row, dialog } = await openDrawer(page, 'en', display.title);
          if (way === 'escape') await checkOpenDrawer(page, dialog, scan, problem, 'en');
          await closeAndCheck(page, dialog, row, way, 'en', overflowBefore);
        }
      }
      await auditAndPicture(
        page,
        'en',
        narratives(scan.problems[0], 'en').display.title,
        `drawer-${profile}`,
      );
      assert.deepEqual(faults, []);
    });
  });
}

test('low-disk-space in French: the drawer speaks French, light and dark', async () => {
  await withShell(browser, options, async ({ app, page, faults }) => {
    await chooseLanguage(page, 'fr');
    await scanFromTopBar(page, 'lowdisk-pc');
    const scan = await shownScan(app, 'lowdisk-pc');
    const problem = scan.problems.find((entry) => entry.temporalCorrelation?.possibleTrigger);
    assert.ok(problem, 'a problem with a possible trigger');
    const { display } = narratives(problem, 'fr');
    const { row, dialog } = await openDrawer(page, 'fr', display.title);
    await checkOpenDrawer(page, dialog, scan, problem, 'fr');
    const temporal = dialog.getByRole('region', { name: 'Contexte temporel', exact: true });
    await temporal
      .getByText(
        'Une proximité temporelle est un indice de troubleshooting, pas une preuve de causalité.',
        { exact: true },
      )
      .waitFor();
    await temporal
      .getByText(/^(Relation temporelle forte|Déclencheur possible)$/)
      .first()
      .waitFor();
    await closeAndCheck(page, dialog, row, 'escape', 'fr', '');
    await auditAndPicture(page, 'fr', display.title, 'drawer-low-disk-space-fr');
    assert.deepEqual(faults, []);
  });
});
