// Reports as a user gets them: the export button of the page and `telvora report` each leave a
// real PDF in the report folder, recorded once per path in the registry.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { launchChromium } from './support/chromiumPage.mjs';
import { withShell } from './support/shellSession.mjs';
import { freshFolder, removeFolder, telvoraBinaries } from './support/telvoraApp.mjs';
import { scanFromTopBar } from './support/topBarScan.mjs';

const screenshots = new URL('../../build/screenshots/', import.meta.url);

let browser;
before(async () => {
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
});

function pdfText(path) {
  assert.equal(readFileSync(path).subarray(0, 5).toString(), '%PDF-', `${path} is a PDF`);
  // Words as a reader sees them, whatever line the layout broke them on.
  return execFileSync('pdftotext', [path, '-'], { encoding: 'utf8' }).replace(/\s+/g, ' ');
}

function firstPageImage(path, name) {
  mkdirSync(screenshots, { recursive: true });
  const prefix = join(screenshots.pathname, name);
  execFileSync('pdftoppm', ['-png', '-r', '80', '-f', '1', '-l', '1', '-singlefile', path, prefix]);
  assert.ok(existsSync(`${prefix}.png`));
}

function run(args, env) {
  return new Promise((resolve, reject) => {
    const child = spawn(telvoraBinaries().telvora, args, {
      env,
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let stdout = '';
    let stderr = '';
    child.stdout.on('data', (chunk) => (stdout += chunk));
    child.stderr.on('data', (chunk) => (stderr += chunk));
    child.on('error', reject);
    child.on('exit', (code) => resolve({ code, stdout, stderr }));
  });
}

test(
  'the export button saves the scan as a PDF and records it once per path',
  { timeout: 240_000 },
  async () => {
    await withShell(browser, {}, async ({ app, page, faults }) => {
      await scanFromTopBar(page, 'localhost');
      const scan = (await app.invoke('load_latest_scan', { computerName: 'localhost' })).value;
      const exportButton = page.getByRole('button', { name: 'Export report' });
      const saved = page.getByRole('status').filter({ hasText: /^Report saved to / });

      await exportButton.click();
      await saved.waitFor({ timeout: 120_000 });
      const path = (await saved.textContent()).replace(/^Report saved to /, '').trim();
      assert.match(path, /Telvora_[A-Za-z0-9_-]+_en\.pdf$/);
      const text = pdfText(path);
      assert.match(text, /Windows Diagnostic Report/);
      assert.match(text, new RegExp(scan.computerName));
      assert.match(text, new RegExp(`\\b${scan.healthScore}\\b`));
      firstPageImage(path, 'report-page1-en');

      await exportButton.click();
      await page.getByRole('button', { name: 'Export report' }).waitFor();
      await saved.waitFor({ timeout: 120_000 });
      const registry = (await app.invoke('read_reports_registry')).value;
      assert.equal(registry.length, 1, 'the same path keeps one record');
      assert.equal(registry[0].path, path);
      assert.equal(registry[0].scanId, scan.scanId);
      assert.equal(registry[0].format, 'pdf');
      const library = (await app.invoke('list_reports_library')).value;
      assert.equal(library.length, 1);
      assert.equal(library[0].metadata.path, path);
      assert.deepEqual(faults, []);
    });
  },
);

test(
  'telvora report writes the French PDF where the app lists it',
  { timeout: 240_000 },
  async () => {
    const work = freshFolder('report-cli');
    try {
      const env = {
        ...process.env,
        TELVORA_POWERSHELL: telvoraBinaries().sim,
        TELVORA_SIM_STATE: join(work, 'sim-state'),
        TELVORA_SIM_DELAY_MS: '0',
        TELVORA_DATA_DIR: join(work, 'data'),
        XDG_RUNTIME_DIR: work,
        HOME: work,
      };
      const scan = await run(['scan', 'healthy-workstation', '--json'], env);
      assert.equal(scan.code, 0, scan.stderr);
      const analysisFile = join(work, 'analysis.json');
      writeFileSync(analysisFile, scan.stdout);
      const analysis = JSON.parse(scan.stdout);

      const report = await run(['report', analysisFile, '--lang', 'fr', '--pdf'], env);
      assert.equal(report.code, 0, report.stderr);
      const path = report.stdout.trim();
      assert.equal(
        join(work, 'Downloads', 'Telvora Reports'),
        path.slice(0, path.lastIndexOf('/')),
      );
      assert.match(path, /_fr\.pdf$/);
      const text = pdfText(path);
      assert.match(text, /Rapport de diagnostic Windows/);
      assert.match(text, new RegExp(analysis.computerName));
      firstPageImage(path, 'report-page1-fr');

      const history = await run(['report', analysisFile, '--lang', 'fr', '--pdf'], env);
      assert.equal(history.code, 0, history.stderr);
      const unusable = await run(['report', join(work, 'missing.json')], env);
      assert.equal(unusable.code, 1);
    } finally {
      removeFolder(work);
    }
  },
);
