// What the page benchmarks share: medians, the epoch clock, and a release `telvora app` started
// on a private folder with the simulator as its PowerShell; its store is a fresh one there unless
// `dataDir` names a data folder made beforehand (a filled fleet store).
import { spawn } from 'node:child_process';
import { chmodSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

export function epochNow() {
  return performance.timeOrigin + performance.now();
}

function privateFolder(prefix) {
  const folder = mkdtempSync(join(tmpdir(), `telvora-bench-${prefix}-`));
  chmodSync(folder, 0o700);
  return folder;
}

export async function startApp(telvora, sim, { dataDir } = {}) {
  const work = privateFolder('app');
  const spawnedAt = epochNow();
  const child = spawn(telvora, ['app', '--no-window', '--port', '0'], {
    env: {
      ...process.env,
      TELVORA_POWERSHELL: sim,
      TELVORA_SIM_DELAY_MS: '0',
      TELVORA_SIM_STATE: join(work, 'sim-state'),
      TELVORA_DATA_DIR: dataDir ?? join(work, 'store'),
      XDG_RUNTIME_DIR: work,
      HOME: work,
    },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const exited = new Promise((done) => child.on('exit', done));
  const url = await new Promise((found, failed) => {
    let text = '';
    child.stdout.setEncoding('utf8');
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const match = /running at (http:\/\/\S+)/.exec(text);
      if (match) found(match[1]);
    });
    child.on('exit', () => failed(new Error(`telvora app ended: ${text}`)));
  });
  const addressAt = epochNow();
  return {
    url,
    spawnedAt,
    addressAt,
    async stop() {
      child.kill('SIGTERM');
      await exited;
      rmSync(work, { recursive: true, force: true });
    },
  };
}
