// Prints the WebAssembly engine's report time against its analysis time on the realistic
// payload and on the generated one of about 5 MB (written by telvora-report-bench).
// Usage: node bench/report-ratio.mjs [release-bin-dir] [wasm-bin-dir]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = resolve(fileURLToPath(import.meta.url), '../..');
const nativeDir = resolve(process.argv[2] ?? join(root, 'build/release/bin'));
const wasmDir = resolve(process.argv[3] ?? join(root, 'build/wasm/bin'));
const bench = join(nativeDir, 'telvora-report-bench');
const now = '2024-05-01T10:05:00Z';

const medianMs = (run) => {
  for (let i = 0; i < 3; i++) run();
  const times = [];
  const deadline = performance.now() + 3000;
  while (times.length < 5 || (performance.now() < deadline && times.length < 200)) {
    const start = performance.now();
    run();
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
};

const work = mkdtempSync(join(tmpdir(), 'telvora-report-ratio-'));
try {
  execFileSync(bench, ['--write-payload', join(work, 'large.json'), '1']);
  const payloads = [
    ['realistic', readFileSync(join(root, 'analysis/fixtures/realistic-workstation.payload.json'), 'utf8')],
    ['large', readFileSync(join(work, 'large.json'), 'utf8')],
  ];
  const { loadTelvoraEngine } = await import(pathToFileURL(join(wasmDir, 'telvoraEngine.mjs')).href);
  const engine = await loadTelvoraEngine();

  console.log('payload      bytes      analysis ms   report ms   report/analysis');
  for (const [name, payload] of payloads) {
    const analysis = engine.analyzePayload(payload, '', now);
    const request = `{"scan":${analysis},"comparison":null,"locale":"fr","generatedAt":"${now}"}`;
    const analysisMs = medianMs(() => engine.analyzePayload(payload, '', now));
    const reportMs = medianMs(() => engine.buildReport(request));
    console.log(
      `${name.padEnd(12)} ${String(payload.length).padEnd(10)} ${analysisMs.toFixed(3).padEnd(13)} ${reportMs
        .toFixed(3)
        .padEnd(11)} ${(reportMs / analysisMs).toFixed(3)}`,
    );
  }
} finally {
  rmSync(work, { recursive: true, force: true });
}
