// The app on the real PowerShell scripts: pwsh-standin runs them under PowerShell 7 on the
// broken-servicing stand-in machine (this computer), and the overview must read as it does on
// the simulator's broken-servicing computer; then one repair is previewed, confirmed, followed
// and validated through the same scripts. Skipped where PowerShell 7 is not installed.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { homedir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { launchChromium } from './support/chromiumPage.mjs';
import { eventually } from './support/eventually.mjs';
import { withShell } from './support/shellSession.mjs';
import { scanFromTopBar } from './support/topBarScan.mjs';

const repoRoot = fileURLToPath(new URL('../../', import.meta.url));
const pwshStandIn = join(repoRoot, 'tools/powershell/pwsh-standin');
const screenshots = join(repoRoot, 'build/screenshots');
const machine = 'broken-servicing';

// pwsh-standin says so in one line when the pinned PowerShell 7 has not been restored.
const powerShellRestored = !/PowerShell 7 is not installed/.test(
  spawnSync(pwshStandIn, ['-Probe'], { encoding: 'utf8' }).stderr ??
    'PowerShell 7 is not installed',
);

// The real scripts: the app's HOME is a throwaway folder, so the NuGet folder is named.
const realScripts = {
  TELVORA_POWERSHELL: pwshStandIn,
  TELVORA_STANDIN_PROFILE: machine,
  TELVORA_SIM_LOCALHOST: machine,
  NUGET_PACKAGES: process.env.NUGET_PACKAGES ?? join(homedir(), '.nuget/packages'),
};
const simulated = { TELVORA_SIM_LOCALHOST: machine };

let browser;
before(async () => {
  if (!powerShellRestored) return;
  browser = await launchChromium();
  mkdirSync(screenshots, { recursive: true });
});
after(async () => {
  await browser?.close();
});

async function overviewReading(page) {
  const overview = page.getByRole('main');
  const ring = overview.getByRole('img', { name: /^Health score: / });
  await ring.waitFor();
  const problems = page.getByRole('region', { name: 'Priority problems' });
  return {
    score: await ring.getAttribute('aria-label'),
    problems: await problems.locator('.problem-title').allInnerTexts(),
  };
}

test(
  'the overview of the real scripts reads as the simulator’s, and a repair runs through them',
  { skip: !powerShellRestored && 'PowerShell 7 is not installed (dotnet tool restore)' },
  async () => {
    const expected = await withShell(browser, { env: simulated }, async ({ page }) => {
      await scanFromTopBar(page, 'localhost');
      return overviewReading(page);
    });
    assert.ok(expected.problems.length > 0, 'the simulated computer has problems to compare');

    await withShell(browser, { env: realScripts }, async ({ page }) => {
      await scanFromTopBar(page, 'localhost', { timeoutMs: 240_000 });
      assert.deepEqual(await overviewReading(page), expected);
      await page.screenshot({
        path: join(screenshots, 'real-scripts-overview.png'),
        fullPage: true,
      });

      const nav = page.getByRole('navigation', { name: 'Telvora Vuze' });
      await nav.getByRole('button', { name: /^Remediations( |$)/ }).click();
      await page.getByRole('heading', { level: 1, name: 'Remediation center' }).waitFor();
      const card = page.getByRole('article', { name: 'Repair the Windows component store' });

      await card.getByRole('button', { name: 'Preview' }).click();
      await card
        .getByText('Preview only — no change was made to the endpoint.')
        .waitFor({ timeout: 120_000 });
      assert.equal(await card.locator('.ops-result-title').innerText(), 'Preview ready');

      await card.getByRole('button', { name: 'Run fix' }).click();
      const dialog = page.getByRole('dialog', {
        name: 'Run “Repair the Windows component store”?',
      });
      await dialog.getByRole('button', { name: 'Confirm and run' }).click();
      await card.locator('.ops-progress').waitFor();

      const recent = page.getByRole('region', { name: 'Recent sessions' });
      const row = recent.locator('.ops-session-row').first();
      await eventually(
        async () =>
          (await recent.locator('.ops-session-row').count()) === 2 &&
          (await row.locator('.ops-result').getAttribute('data-presentation')) !== 'running',
        'the repair and its validation scan ended',
        { timeoutMs: 300_000 },
      );
      const result = await row.innerText();
      assert.match(result, /Repair the Windows component store[\s\S]*Successful/);
      assert.match(result, /Telvora confirmed the expected post-fix state\./);
      await page.screenshot({ path: join(screenshots, 'real-scripts-repair.png'), fullPage: true });
    });
  },
);
