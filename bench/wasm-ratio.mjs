// Prints the WebAssembly engine's analysis time over the native one on the same payloads.
// Usage: node bench/wasm-ratio.mjs [release-bin-dir] [wasm-bin-dir]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = resolve(fileURLToPath(import.meta.url), '../..');
const nativeDir = resolve(process.argv[2] ?? join(root, 'build/release/bin'));
const wasmDir = resolve(process.argv[3] ?? join(root, 'build/wasm/bin'));
const bench = join(nativeDir, 'telvora-analysis-bench');
const now = '2024-05-01T10:05:00Z';

const work = mkdtempSync(join(tmpdir(), 'telvora-ratio-'));
try {
  const payloads = {
    0: readFileSync(join(root, 'analysis/fixtures/realistic-workstation.payload.json'), 'utf8'),
  };
  execFileSync(bench, ['--write-large-payload', join(work, 'large.json'), '4']);
  payloads[4] = readFileSync(join(work, 'large.json'), 'utf8');

  const out = join(work, 'native.json');
  execFileSync(bench, ['--benchmark_filter=^analysis/(0|4)$', `--benchmark_out=${out}`, '--benchmark_out_format=json']);
  const report = JSON.parse(readFileSync(out, 'utf8'));
  const nativeMs = Object.fromEntries(report.benchmarks.map((b) => [b.name.split('/')[1], b.real_time]));

  const { loadTelvoraEngine } = await import(pathToFileURL(join(wasmDir, 'telvoraEngine.mjs')).href);
  const engine = await loadTelvoraEngine();
  const medianMs = (payload) => {
    for (let i = 0; i < 3; i++) engine.analyzePayload(payload, '', now);
    const times = [];
    const deadline = performance.now() + 3000;
    while (times.length < 5 || (performance.now() < deadline && times.length < 200)) {
      const start = performance.now();
      engine.analyzePayload(payload, '', now);
      times.push(performance.now() - start);
    }
    times.sort((a, b) => a - b);
    return times[Math.floor(times.length / 2)];
  };

  console.log('payload      bytes      native ms   WebAssembly ms   ratio');
  for (const scale of ['0', '4']) {
    const wasm = medianMs(payloads[scale]);
    const native = nativeMs[scale];
    const name = scale === '0' ? 'realistic' : 'large x4';
    console.log(
      `${name.padEnd(12)} ${String(payloads[scale].length).padEnd(10)} ${native.toFixed(3).padEnd(11)} ${wasm
        .toFixed(3)
        .padEnd(16)} ${(wasm / native).toFixed(2)}`,
    );
  }
} finally {
  rmSync(work, { recursive: true, force: true });
}
