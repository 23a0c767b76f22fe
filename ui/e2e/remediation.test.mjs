// The remediation center and its action panel against a real telvora and the simulator, whose
// broken-servicing computer stands in for this one so its repairs run: preview, confirmation
// (and its three ways to cancel), live progress, technical validation, validation scan and the
// before/after result, then the session in the recent list; a repair whose validation fails; a
// repair that hangs, followed across a page reload; axe in both themes and in French.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { randomUUID } from 'node:crypto';
import { after, before, test } from 'node:test';
import { seriousViolations } from './support/accessibilityAudit.mjs';
import { launchChromium, waitForShell } from './support/chromiumPage.mjs';
import { eventually } from './support/eventually.mjs';
import { withShell } from './support/shellSession.mjs';
import { scanFromTopBar } from './support/topBarScan.mjs';
import { chooseTheme } from './support/pageTheme.mjs';
import { chooseLanguage } from './support/pageNavigation.mjs';

const screenshots = fileURLToPath(new URL('../../build/screenshots/', import.meta.url));

// The simulated computer with a repair to run, as the local computer.
const localServicing = { TELVORA_SIM_LOCALHOST: 'broken-servicing' };
// Slow enough that every step of a run stays on screen for a while.
const pacedMs = 250;

const words = {
  en: {
    nav: 'Remediations',
    title: 'Remediation center',
    fix: 'Repair the Windows component store',
    preview: 'Preview',
    runFix: 'Run fix',
    confirm: 'Confirm and run',
    dialog: 'Run “Repair the Windows component store”?',
  },
  fr: {
    nav: 'Remédiations',
    title: 'Centre de remédiation',
    fix: 'Réparer le magasin de composants Windows',
    preview: 'Aperçu',
    runFix: 'Exécuter la correction',
    confirm: 'Confirmer et exécuter',
    dialog: 'Exécuter « Réparer le magasin de composants Windows » ?',
  },
};

let browser;
before(async () => {
  browser = await launchChromium();
  mkdirSync(screenshots, { recursive: true });
});
after(async () => {
  await browser?.close();
});

// Every host command the page sends, with its arguments, across reloads of the page.
function watchCommands(page) {
  const sent = [];
  page.on('request', (request) => {
    const match = /\/__telvora\/invoke\/([a-z_]+)$/.exec(request.url());
    if (match) sent.push({ name: match[1], args: JSON.parse(request.postData() || '{}') });
  });
  return {
    of: (name) => sent.filter((entry) => entry.name === name).map((entry) => entry.args),
    count: (name) => sent.filter((entry) => entry.name === name).length,
  };
}

async function openCenter(page, locale = 'en') {
  const nav = page.getByRole('navigation', { name: 'Telvora Vuze' });
  await nav.getByRole('button', { name: new RegExp(`^${words[locale].nav}( |$)`) }).click();
  await page.getByRole('heading', { level: 1, name: words[locale].title }).waitFor();
}

function fixCard(page, locale = 'en') {
  return page.getByRole('article', { name: words[locale].fix });
}

function recentSessions(page) {
  return page.getByRole('region', { name: /^(Recent sessions|Sessions récentes)$/ });
}

async function tiles(page) {
  return page
    .locator('.ops-tile')
    .evaluateAll((found) =>
      Object.fromEntries(
        found.map((tile) => [
          tile.querySelector('.ops-tile-label').textContent,
          tile.querySelector('.ops-tile-value').textContent,
        ]),
      ),
    );
}

async function assertAccessible(page, what) {
  assert.deepEqual(await seriousViolations(page), [], `${what}: no serious axe violation`);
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

async function takePicture(page, name, { fullPage = true } = {}) {
  if (fullPage) await page.evaluate(() => window.scrollTo(0, 0));
  await page.screenshot({ path: join(screenshots, name), fullPage });
}

const focusInDialog = (page) =>
  page.evaluate(() => Boolean(document.activeElement?.closest('[role="dialog"]')));
const focusedText = (page) => page.evaluate(() => document.activeElement?.textContent ?? '');
const pageOverflow = (page) => page.evaluate(() => document.documentElement.style.overflow);

async function openDialog(page, locale = 'en') {
  await fixCard(page, locale).getByRole('button', { name: words[locale].runFix }).click();
  const dialog = page.getByRole('dialog', { name: words[locale].dialog });
  await dialog.waitFor();
  return dialog;
}

// The newest session, once the page's run has ended and put it first in the recent list (which
// then holds `sessions` sessions), open.
async function finishedRow(page, sessions) {
  const rows = recentSessions(page).locator('.ops-session-row');
  const row = rows.first();
  await eventually(
    async () =>
      (await rows.count()) === sessions &&
      (await row.locator('.ops-result').getAttribute('data-presentation')) !== 'running' &&
      (await row.locator('xpath=./details').getAttribute('open')) !== null,
    `an open first row among ${sessions} sessions`,
  );
  return row;
}

// Simulated repairs that hang stay behind when the app stops, as a stuck repair tool would;
// the ones this test started carry its mark and end with it.
function endMarkedProcesses(mark) {
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let environment;
    try {
      environment = readFileSync(`/proc/${entry}/environ`, 'latin1');
    } catch {
      continue;
    }
    if (environment.split('\0').includes(`TELVORA_E2E_MARK=${mark}`)) {
      try {
        process.kill(Number(entry), 'SIGKILL');
      } catch {
        // Already gone.
      }
    }
  }
}

test('preview, confirm, progress, validation scan and before/after, in the recent list', async () => {
  await withShell(
    browser,
    { env: localServicing, simDelayMs: pacedMs },
    async ({ page, faults }) => {
      const commands = watchCommands(page);
      await scanFromTopBar(page, 'localhost');
      await openCenter(page);

      assert.deepEqual(await tiles(page), {
        'Available fixes': '1',
        'Planned fixes': '0',
        'Current plans': '1',
        'Completed sessions': '0',
      });
      const strip = await page.locator('.ops-context').innerText();
      assert.match(strip, /Endpoint\s+ENG-WS-0388/i);
      assert.match(strip, /Target\s+Local/i);
      assert.match(strip, /Health\s+\d+\/100/i);
      assert.match(strip, /Duration\s+\d+(\.\d)? s/i);
      const card = fixCard(page);
      const chips = await card.locator('.ops-chip').allInnerTexts();
      assert.deepEqual(chips, [
        'Medium risk',
        '10–30 minutes',
        'Admin rights required',
        'Preview supported',
      ]);
      await card.getByText('Why is this fix offered?').click();
      const why = await card.locator('.ops-why li').allInnerTexts();
      assert.ok(why.length >= 1 && why.length <= 3, 'one to three reasons');
      assert.ok(
        why.every((line) => line.startsWith('• ')),
        why.join('|'),
      );
      assert.equal(
        await page.getByRole('region', { name: 'Planned and guided actions' }).count(),
        0,
      );
      assert.match(
        await recentSessions(page).innerText(),
        /0 sessions[\s\S]*No remediation session/,
      );
      await assertReadable(page, 'center before any run');
      await assertAccessible(page, 'center, light');
      await takePicture(page, 'remediations-light.png');

      // Preview: no confirmation, a dry run, the preview result.
      await card.getByRole('button', { name: 'Preview' }).click();
      await card.getByText('Preview only — no change was made to the endpoint.').waitFor();
      assert.equal(await card.locator('.ops-result-title').innerText(), 'Preview ready');
      assert.deepEqual(commands.of('start_remediation_job'), [
        {
          remediationId: 'componentStore.restoreHealth',
          dryRun: true,
          confirmed: false,
          targetComputerName: 'localhost',
        },
      ]);
      assert.match(await recentSessions(page).innerText(), /\b1 session\b/);
      assert.match(
        await recentSessions(page).locator('.ops-session-row').first().innerText(),
        /Preview ready[\s\S]*· Preview ·/,
      );

      // The dialog: focus inside and kept there, the page behind locked.
      const dialog = await openDialog(page);
      assert.ok(await focusInDialog(page), 'focus moves into the dialog');
      assert.equal(await pageOverflow(page), 'hidden', 'the page behind does not scroll');
      for (let press = 0; press < 12; press += 1) {
        await page.keyboard.press(press % 3 === 2 ? 'Shift+Tab' : 'Tab');
        assert.ok(await focusInDialog(page), `focus stays in the dialog after ${press + 1} keys`);
      }
      const dialogText = await dialog.innerText();
      assert.match(dialogText, /Risk\s+Medium risk/);
      assert.match(dialogText, /Estimated time\s+10–30 minutes/);
      assert.match(dialogText, /Administrator rights\s+Required/);
      assert.equal(await dialog.locator('.ops-dialog-box ul li').count(), 2);
      assert.deepEqual(await dialog.locator('ol li').allInnerTexts(), [
        'Run DISM CheckHealth after repair.',
        'Run SFC validation.',
        'Run a new Telvora scan and compare the result.',
      ]);
      await assertAccessible(page, 'confirmation dialog, light');
      await takePicture(page, 'confirm-dialog-light.png', { fullPage: false });

      // Three ways out, none of which starts anything; focus returns to the run button.
      const cancels = {
        button: () => dialog.getByRole('button', { name: 'Cancel' }).last().click(),
        Escape: () => page.keyboard.press('Escape'),
        backdrop: () => page.mouse.click(8, 8),
      };
      let first = true;
      for (const [how, cancel] of Object.entries(cancels)) {
        if (!first) await openDialog(page);
        first = false;
        await cancel();
        await dialog.waitFor({ state: 'detached' });
        assert.equal(await focusedText(page), 'Run fix', `${how}: focus back on the run button`);
        assert.equal(await pageOverflow(page), '', `${how}: the page scrolls again`);
      }
      assert.equal(commands.count('start_remediation_job'), 1, 'no cancelled run started');

      // The real run, followed live.
      const scansBefore = commands.count('start_telvora_scan');
      await openDialog(page);
      await dialog.getByRole('button', { name: 'Confirm and run' }).click();
      await dialog.waitFor({ state: 'detached' });
      const progress = card.locator('.ops-progress');
      await progress.waitFor();
      assert.ok(
        await page.evaluate(() => document.activeElement?.classList.contains('ops-progress')),
        'focus moves to the progress of the run',
      );
      assert.ok(await card.getByRole('button', { name: 'Fixing…' }).isDisabled());
      assert.ok(await card.getByRole('button', { name: 'Working…' }).isDisabled());
      await eventually(
        async () => /Step 2 of 5/.test(await progress.innerText()),
        'the repair step reported by the job',
      );
      const repairing = await progress.innerText();
      assert.match(repairing, /Repairing|Preparing the remediation|Remediation in progress/);
      assert.match(repairing, /\d+ %/);
      assert.match(repairing, /Elapsed: \d\d:\d\d/);
      assert.match(repairing, /Last activity: \d\d:\d\d ago/);
      assert.ok(Number(await progress.getByRole('progressbar').getAttribute('aria-valuenow')) > 0);
      await eventually(
        async () =>
          /Running the validation scan[\s\S]*Step 4 of 5[\s\S]*92 %/.test(
            await progress.innerText().catch(() => ''),
          ),
        'the validation scan step',
      );
      assert.deepEqual(commands.of('start_remediation_job')[1], {
        remediationId: 'componentStore.restoreHealth',
        dryRun: false,
        confirmed: true,
        targetComputerName: 'localhost',
      });

      // The result, kept in the recent list once the validation scan became the current scan.
      const row = await finishedRow(page, 2);
      const result = await row.innerText();
      assert.match(
        result,
        /Repair the Windows component store[\s\S]*(Successful|Validation to review)/,
      );
      assert.match(result, /· Execution · \d+ s/);
      assert.match(result, /Telvora confirmed the expected post-fix state\./);
      assert.match(result, /Improvement [+-]?\d+/);
      assert.match(result, /Validation confirmed\s+2\/2/);
      assert.match(result, /Full validation/);
      assert.match(result, /Before\s+\d+\s+→\s+After\s+\d+/);
      assert.match(result, /Health score change: [+-]?\d+ points?/);
      assert.match(result, /Problems resolved\s+\d+/);
      assert.equal(commands.count('start_telvora_scan') - scansBefore, 1, 'one validation scan');
      assert.equal(commands.count('start_remediation_job'), 2);
      await eventually(
        async () => (await tiles(page))['Completed sessions'] === '2',
        'both sessions count as completed',
      );
      assert.match(await recentSessions(page).innerText(), /2 sessions/);
      await assertReadable(page, 'center after the run');
      await assertAccessible(page, 'center with a result, light');
      await takePicture(page, 'remediation-result-light.png');

      // The history holds the scan before and the validation scan, with the change between.
      const healthLine = /Before\s+(\d+)\s+→\s+After\s+(\d+)/.exec(result);
      const nav = page.getByRole('navigation', { name: 'Telvora Vuze' });
      await nav.getByRole('button', { name: /^History( |$)/ }).click();
      await page.getByRole('heading', { level: 1, name: 'Scan history' }).waitFor();
      const historyRows = page.locator('.history-row');
      await eventually(async () => (await historyRows.count()) === 2, 'two scans in the history');
      const delta = Number(healthLine[2]) - Number(healthLine[1]);
      const signedDelta = delta > 0 ? `+${delta}` : String(delta);
      assert.match(await historyRows.nth(0).innerText(), new RegExp(`${healthLine[2]}/100`));
      assert.match(
        await historyRows.nth(0).innerText(),
        new RegExp(`Change\\s+${signedDelta.replace('+', '\\+')}`, 'i'),
      );
      assert.deepEqual(faults, []);
    },
  );
});

test('dark theme and French: center, dialog and result', async () => {
  await withShell(browser, { env: localServicing, simDelayMs: 0 }, async ({ page, faults }) => {
    await scanFromTopBar(page, 'localhost');
    await chooseTheme(page, 'dark');
    await openCenter(page);
    await assertAccessible(page, 'center, dark');
    await takePicture(page, 'remediations-dark.png');
    const dialog = await openDialog(page);
    await assertAccessible(page, 'confirmation dialog, dark');
    await takePicture(page, 'confirm-dialog-dark.png', { fullPage: false });
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });

    await chooseLanguage(page, 'fr');
    const card = fixCard(page, 'fr');
    assert.match(
      await card.innerText(),
      /Exécute la réparation DISM prise en charge, puis valide le résultat\.[\s\S]*Risque moyen[\s\S]*10–30 minutes/,
    );
    await assertReadable(page, 'center in French');
    await assertAccessible(page, 'center, dark, French');
    await takePicture(page, 'remediations-fr-dark.png');
    const french = await openDialog(page, 'fr');
    assert.deepEqual(await french.locator('ol li').allInnerTexts(), [
      'Exécuter DISM CheckHealth après la réparation.',
      'Valider l’intégrité des fichiers système.',
      'Relancer un scan Telvora et comparer l’avant et l’après.',
    ]);
    await assertAccessible(page, 'confirmation dialog, dark, French');
    await takePicture(page, 'confirm-dialog-fr-dark.png', { fullPage: false });
    await french.getByRole('button', { name: words.fr.confirm }).click();
    const row = await finishedRow(page, 1);
    assert.match(await row.innerText(), /Validation complète[\s\S]*Avant[\s\S]*Après/);
    await assertReadable(page, 'French result');
    await assertAccessible(page, 'result, dark, French');
    await takePicture(page, 'remediation-result-fr-dark.png');
    await chooseLanguage(page, 'en');
    await assertAccessible(page, 'result, dark');
    await takePicture(page, 'remediation-result-dark.png');
    assert.deepEqual(faults, []);
  });
});

// A stored session of this computer, as an earlier run would have saved it.
function storedSession(index) {
  const startedAt = new Date(Date.UTC(2026, 0, 1 + index, 9, 0, 0)).toISOString();
  return {
    schemaVersion: '1.0',
    sessionId: `stored-${String(index).padStart(2, '0')}`,
    remediationId: 'componentStore.restoreHealth',
    targetComputerName: 'localhost',
    mode: 'dry_run',
    status: 'preview_ready',
    phase: 'completed',
    startedAt,
    finishedAt: startedAt,
    beforeSnapshot: { capturedAt: startedAt, metrics: [] },
    comparison: [],
    improvementScore: 0,
    summary: `Stored preview ${index}. No changes were made.`,
  };
}

test('20 stored sessions show 8 rows; a failed validation ends the run without a scan', async () => {
  await withShell(
    browser,
    { env: { ...localServicing, TELVORA_SIM_FAULT: 'validation-fails' }, simDelayMs: 20 },
    async ({ app, page, faults }) => {
      for (let index = 0; index < 20; index += 1) {
        const saved = await app.invoke('save_remediation_session', {
          session: storedSession(index),
        });
        assert.equal(saved.status, 200, JSON.stringify(saved.value));
      }
      const commands = watchCommands(page);
      await scanFromTopBar(page, 'localhost');
      await openCenter(page);
      const recent = recentSessions(page);
      await eventually(async () => /20 sessions/.test(await recent.innerText()), 'the stored list');
      assert.equal(await recent.locator('.ops-session-row').count(), 8);
      assert.equal(await recent.locator('details[open]').count(), 1);
      assert.match(await recent.locator('.ops-session-row').first().innerText(), /Preview ready/);
      assert.equal((await tiles(page))['Completed sessions'], '20');

      const scansBefore = commands.count('start_telvora_scan');
      const dialog = await openDialog(page);
      await dialog.getByRole('button', { name: 'Confirm and run' }).click();
      const card = fixCard(page);
      await card.getByText('Remediation failed').waitFor();
      assert.match(
        await card.getByRole('alert').innerText(),
        /Validation did not confirm the expected post-fix state\./,
      );
      const result = await card.locator('.ops-result').innerText();
      assert.match(result, /Telvora did not confirm the expected post-fix state\./);
      assert.match(result, /Validation to review\s+0\/\d+/);
      assert.match(result, /Not confirmed/);
      assert.doesNotMatch(result, /Full validation/);
      assert.equal(commands.count('start_telvora_scan'), scansBefore, 'no validation scan');
      const first = recent.locator('.ops-session-row').first();
      assert.match(await first.innerText(), /Failed[\s\S]*· Execution ·/);
      assert.match(await recent.innerText(), /20 sessions/);
      assert.equal(await recent.locator('.ops-session-row').count(), 8);
      await assertReadable(page, 'failed run');
      await assertAccessible(page, 'failed run, light');
      assert.deepEqual(faults, []);
    },
  );
});

test('a hanging repair warns of silence and is followed, not restarted, after a reload', async () => {
  const mark = randomUUID();
  try {
    await withShell(
      browser,
      {
        env: { ...localServicing, TELVORA_SIM_FAULT: 'repair-hangs', TELVORA_E2E_MARK: mark },
        simDelayMs: 20,
        // The audit waits for running animations to end; the progress dot pulses for ever.
        reducedMotion: 'reduce',
      },
      async ({ page, faults }) => {
        const commands = watchCommands(page);
        await scanFromTopBar(page, 'localhost');
        await openCenter(page);
        const dialog = await openDialog(page);
        await dialog.getByRole('button', { name: 'Confirm and run' }).click();
        const progress = fixCard(page).locator('.ops-progress');
        await eventually(
          async () => /Repairing[\s\S]*Step 2 of 5/.test(await progress.innerText()),
          'the repair reached the step where it hangs',
        );
        assert.equal(commands.count('start_remediation_job'), 1);

        // A reload forgets the page's runs; the next start finds the running job and follows it.
        await page.reload();
        await waitForShell(page);
        await scanFromTopBar(page, 'localhost');
        await openCenter(page);
        const again = await openDialog(page);
        await again.getByRole('button', { name: 'Confirm and run' }).click();
        const followed = fixCard(page).locator('.ops-progress');
        await eventually(
          async () => /Repairing[\s\S]*Step 2 of 5[\s\S]*25 %/.test(await followed.innerText()),
          'the reloaded page shows the running job',
        );
        assert.equal(commands.count('start_remediation_job'), 1, 'no second job started');
        assert.equal(commands.count('find_active_remediation_job'), 2);

        // Two minutes without news from the job, on the page's clock.
        await page.clock.install();
        await page.clock.fastForward('02:05');
        await eventually(
          async () =>
            /has not reported new progress for 0[2-9]:\d\d/.test(await followed.innerText()),
          'the no-recent-activity warning',
        );
        const quiet = await followed.innerText();
        assert.match(quiet, /Elapsed: 0[2-9]:\d\d/);
        assert.ok(await fixCard(page).getByRole('button', { name: 'Fixing…' }).isDisabled());
        await assertAccessible(page, 'silent run, light');
        await takePicture(page, 'remediation-progress-quiet-light.png');
        assert.deepEqual(faults, []);
      },
    );
  } finally {
    endMarkedProcesses(mark);
  }
});

test('a remote computer: guided row for a planned fix, and a run refused before any job', async () => {
  await withShell(browser, { simDelayMs: 0 }, async ({ page, faults }) => {
    const commands = watchCommands(page);
    await scanFromTopBar(page, 'security-pc');
    await openCenter(page);
    assert.deepEqual(await tiles(page), {
      'Available fixes': '1',
      'Planned fixes': '1',
      'Current plans': '2',
      'Completed sessions': '0',
    });
    assert.match(await page.locator('.ops-context').innerText(), /Target\s+Remote/i);
    const guided = page.getByRole('region', { name: 'Planned and guided actions' });
    const row = await guided.locator('.ops-guided-row').innerText();
    assert.match(row, /Restore Microsoft Defender protection\s+Planned/);
    assert.match(row, /Restores supported Defender protection settings/);
    assert.match(row, /Triggered by: .+/);
    assert.match(
      row,
      /3–8 minutes\s+Medium risk\s+The remediation is defined but execution is not enabled yet\./,
    );
    await assertReadable(page, 'guided row');
    await assertAccessible(page, 'center with a guided row, light');
    await takePicture(page, 'remediations-guided-light.png');

    const card = page.getByRole('article', { name: 'Restore critical service defaults' });
    await card.getByRole('button', { name: 'Preview' }).click();
    await card.getByRole('alert').waitFor();
    assert.equal(
      await card.getByRole('alert').innerText(),
      'Remote remediation execution is not enabled yet.',
    );
    assert.equal(await card.locator('.ops-result-title').innerText(), 'Remediation failed');
    assert.equal(commands.count('find_active_remediation_job'), 0, 'no host command for it');
    assert.equal(commands.count('start_remediation_job'), 0);
    assert.match(
      await recentSessions(page).locator('.ops-session-row').first().innerText(),
      /Failed/,
    );
    await assertAccessible(page, 'refused run, light');
    assert.deepEqual(faults, []);
  });
});

test('a run started in the center is the run the problem drawer shows', async () => {
  await withShell(
    browser,
    { env: localServicing, simDelayMs: pacedMs },
    async ({ page, faults }) => {
      const commands = watchCommands(page);
      await scanFromTopBar(page, 'localhost');
      await openCenter(page);
      await fixCard(page).getByRole('button', { name: 'Preview' }).click();
      await fixCard(page).getByRole('button', { name: 'Working…' }).waitFor();

      // Leave the center while the preview runs and open the problem it fixes.
      const nav = page.getByRole('navigation', { name: 'Telvora Vuze' });
      await nav.getByRole('button', { name: /^Overview( |$)/ }).click();
      const problems = page.getByRole('region', { name: 'Priority problems' });
      await problems.getByRole('button').first().click();
      const drawer = page.getByRole('dialog');
      await drawer.waitFor();
      assert.ok(
        await drawer.getByRole('button', { name: 'Working…' }).isDisabled(),
        'the drawer shows the running preview',
      );
      await drawer.getByText('Preview only — no change was made to the endpoint.').waitFor();
      assert.equal(commands.count('start_remediation_job'), 1, 'one run, shared');
      assert.deepEqual(faults, []);
    },
  );
});
