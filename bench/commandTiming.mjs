// Timing telvora commands the way the fleet benchmarks do: each on a store of its own folder,
// the simulator answering at once, the median of several runs after one to warm up.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';

export const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

export const timed = (run) => {
  const start = performance.now();
  run();
  return performance.now() - start;
};

// The environment of a telvora from BIN keeping its store in WORK/STORE.
export const storeEnvironment = (bin, work, store, extra = {}) => ({
  ...process.env,
  TELVORA_POWERSHELL: join(bin, 'telvora-sim'),
  TELVORA_SIM_DELAY_MS: '0',
  TELVORA_SIM_STATE: join(work, 'sim'),
  TELVORA_DATA_DIR: join(work, store),
  XDG_RUNTIME_DIR: work,
  ...extra,
});

export const medianCommandMs = (telvora, args, environment, runs) => {
  const run = () => execFileSync(telvora, args, { env: environment, stdio: 'pipe', maxBuffer: 1 << 28 });
  run();
  return median(Array.from({ length: runs }, () => timed(run)));
};
