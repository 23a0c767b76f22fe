// A scan started the way a user starts one: type the computer, press the run button, wait for
// the button to leave its scanning state.
import assert from 'node:assert/strict';
import { runButtonName } from './chromiumPage.mjs';

export const targetFieldName = /^(Target computer|Poste cible)$/;
export const scanningButtonName = /^(Scanning…|Scan en cours…)$/;

export async function startTopBarScan(page, target) {
  await page.getByRole('textbox', { name: targetFieldName }).fill(target);
  const started = page.waitForResponse((response) =>
    response.url().endsWith('/__telvora/invoke/start_telvora_scan'),
  );
  await page.getByRole('button', { name: runButtonName }).click();
  const response = await started;
  assert.equal(response.status(), 200, `the host refused the scan of ${target}`);
}

// The scanning state was set before the job was asked for, so once the job exists the button
// reads its scanning label until the scan has ended, in success or failure.
export async function waitForScanEnd(page, { timeoutMs = 120_000 } = {}) {
  await page
    .getByRole('button', { name: scanningButtonName })
    .waitFor({ state: 'detached', timeout: timeoutMs });
  await page.getByRole('button', { name: runButtonName }).waitFor();
}

export async function scanFromTopBar(page, target, options) {
  await startTopBarScan(page, target);
  await waitForScanEnd(page, options);
}
