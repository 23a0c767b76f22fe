// The fleet's figures on this machine: `telvora fleet --json` and `fleet problems --json` on a
// store of 1,000 computers × 30 scans (each against the same command on an empty store, the
// floor of starting the process and opening a store), and `telvora fleet scan` of fleet-0001 …
// fleet-0200 with --parallel 8 (wall time against 200 × one scan / 8, peak memory).
// Usage: node bench/fleet-bench.mjs [release-bin-dir]
import { execFileSync, spawn } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { medianCommandMs, storeEnvironment, timed } from './commandTiming.mjs';

const root = resolve(fileURLToPath(import.meta.url), '../..');
const bin = resolve(process.argv[2] ?? join(root, 'build/release/bin'));
const telvora = join(bin, 'telvora');
const computers = 1000;
const scansPerComputer = 30;

const work = mkdtempSync(join(tmpdir(), 'telvora-fleet-bench-'));
chmodSync(work, 0o700);
const environment = (store) => storeEnvironment(bin, work, store);
const medianMs = (args, store, runs = 7) => medianCommandMs(telvora, args, environment(store), runs);

// Peak resident memory of a child, read from /proc while it runs.
function runWithPeakMemory(args, store) {
  return new Promise((done, failed) => {
    const start = performance.now();
    const child = spawn(telvora, args, { env: environment(store), stdio: ['ignore', 'pipe', 'pipe'] });
    let output = '';
    child.stdout.on('data', (chunk) => (output += chunk));
    child.stderr.resume();
    let peakKb = 0;
    const sample = setInterval(() => {
      try {
        const status = readFileSync(`/proc/${child.pid}/status`, 'utf8');
        peakKb = Math.max(peakKb, Number(/VmHWM:\s+(\d+)/.exec(status)?.[1] ?? 0));
      } catch {
        // ended between two samples
      }
    }, 20);
    child.on('error', failed);
    child.on('exit', (code) => {
      clearInterval(sample);
      done({ code, ms: performance.now() - start, peakMb: peakKb / 1024, output });
    });
  });
}

try {
  const base = execFileSync(telvora, ['scan', 'lowdisk-pc', '--json'], {
    env: environment('base'),
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  writeFileSync(join(work, 'base.json'), base);
  mkdirSync(join(work, 'fleet'), { mode: 0o700 });
  const fillMs = timed(() =>
    execFileSync(join(bin, 'telvora-fleet-store-fill'), [
      join(work, 'fleet', 'telvora.db'),
      join(work, 'base.json'),
      String(computers),
      String(scansPerComputer),
    ]),
  );
  const floorMs = medianMs(['fleet', '--json'], 'empty');
  const fleetMs = medianMs(['fleet', '--json'], 'fleet');
  const problemsMs = medianMs(['fleet', 'problems', '--json'], 'fleet');
  const listed = JSON.parse(execFileSync(telvora, ['fleet', '--json'], { env: environment('fleet'), maxBuffer: 1 << 28 }));
  console.log(`store: ${listed.computers.length} computers × ${scansPerComputer} scans (filled in ${(fillMs / 1000).toFixed(1)} s)`);
  console.log(`telvora fleet --json: ${fleetMs.toFixed(0)} ms (target 200; empty store ${floorMs.toFixed(0)} ms, ${(fleetMs / floorMs).toFixed(2)}× it)`);
  console.log(`telvora fleet problems --json: ${problemsMs.toFixed(0)} ms (target 300; ${(problemsMs / floorMs).toFixed(2)}× the empty store)`);

  const oneScanMs = medianMs(['scan', 'fleet-0003', '--json'], 'one', 3);
  const targets = Array.from({ length: 200 }, (_, i) => `fleet-${String(i + 1).padStart(4, '0')}`);
  const fleetScan = await runWithPeakMemory(['fleet', 'scan', ...targets, '--parallel', '8', '--json'], 'scan');
  const outcome = JSON.parse(fleetScan.output);
  const stored = JSON.parse(execFileSync(telvora, ['fleet', '--json'], { env: environment('scan') }));
  const ideal = (200 * oneScanMs) / 8;
  console.log(
    `telvora fleet scan of 200 with --parallel 8: ${(fleetScan.ms / 1000).toFixed(1)} s, ` +
      `${(fleetScan.ms / ideal).toFixed(2)}× 200 × one scan (${oneScanMs.toFixed(0)} ms) / 8; ` +
      `peak memory ${fleetScan.peakMb.toFixed(0)} MB (target 200); exit ${fleetScan.code}`,
  );
  console.log(
    `  accounted for: ${outcome.targets.length}/200 (${JSON.stringify(outcome.summary)}); ` +
      `stored computers: ${stored.computers.length}`,
  );
} finally {
  rmSync(work, { recursive: true, force: true });
}
