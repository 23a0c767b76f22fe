// The WebAssembly module writes the same report, byte for byte, as the native engine.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL, fileURLToPath } from 'node:url';

const root = resolve(fileURLToPath(import.meta.url), '../../../..');
const wasmDir = process.env.TELVORA_WASM_DIR ?? join(root, 'build/wasm/bin');
const nativeTool = process.env.TELVORA_REPORT_REQUEST ?? join(root, 'build/dev/bin/telvora-report-request');
const now = '2024-05-01T10:05:00Z';
process.env.TZ = process.env.TZ ?? 'Europe/Paris';

const { loadTelvoraEngine } = await import(pathToFileURL(join(wasmDir, 'telvoraEngine.mjs')).href);
const engine = await loadTelvoraEngine();

const analyse = (path) => engine.analyzePayload(readFileSync(join(root, path), 'utf8'), '', now);

function nativeReport(request) {
  const run = spawnSync(nativeTool, [], { input: request, encoding: 'utf8', maxBuffer: 64 * 1024 * 1024 });
  assert.equal(run.error, undefined, `cannot run ${nativeTool}: ${run.error}`);
  assert.equal(run.status, 0, run.stderr);
  return run.stdout;
}

const sessions = [
  {
    sessionId: 'a', remediationId: 'componentStore.restoreHealth', mode: 'execute', status: 'succeeded',
    startedAt: '2024-05-01T09:00:00Z', finishedAt: '2024-05-01T09:20:00Z',
    validation: { passed: true, checks: [{ id: 'c', label: 'State', passed: true }] },
    comparison: [{ metricId: 'componentStore.healthState', label: 'Component store health state',
      before: 'Repairable', after: 'Healthy', changed: true }],
    scanComparison: { previousHealthScore: 76, currentHealthScore: 97, healthScoreDelta: 21 },
  },
  { sessionId: 'b', remediationId: 'storage.cleanupTemporaryFiles', mode: 'execute', status: 'failed',
    startedAt: 'not a date', comparison: [{ metricId: 'm', label: 'Free', before: 1.5, changed: true }] },
];

const current = analyse('analysis/fixtures/realistic-workstation.payload.json');
const previous = analyse('analysis/rootcause/tests/fixtures/component-store-blocks-update.payload.json');
const comparison = JSON.parse(engine.compare(previous, current));
const withProblems = analyse('analysis/rootcause/tests/fixtures/stale-failures-weaken-links.payload.json');

const requests = [
  ['realistic scan, English', { scan: JSON.parse(current), comparison, locale: 'en',
    generatedAt: '2024-05-01T10:20:30.123Z', remediationSessions: sessions }],
  ['realistic scan, French', { scan: JSON.parse(current), comparison, locale: 'fr',
    generatedAt: '2024-12-09T23:05:00Z', remediationSessions: sessions }],
  ['problem cards, French', { scan: JSON.parse(withProblems), comparison: null, locale: 'fr',
    generatedAt: '2024-07-14T12:00:00Z' }],
  ['simulated scan, French', { scan: JSON.parse(current), comparison: null, locale: 'fr',
    generatedAt: '2024-07-14T12:00:00Z', simulated: true }],
];

for (const [name, request] of requests) {
  test(`same report natively and in WebAssembly: ${name}`, () => {
    const text = JSON.stringify(request);
    const answer = JSON.parse(engine.buildReport(text));
    const native = nativeReport(text);
    assert.ok(native.length > 10000, `native report of ${native.length} bytes`);
    assert.equal(answer.html, native);
    assert.equal(answer.html.includes('<p class="simulated-note">'), request.simulated === true);
    assert.match(answer.fileName, new RegExp(`^Telvora_[A-Za-z0-9_-]+_${request.locale}\\.html$`));
    assert.equal(answer.pdfFileName, answer.fileName.replace(/\.html$/, '.pdf'));
  });
}

test('the report states its dates in the page zone and language', () => {
  const answer = JSON.parse(engine.buildReport(JSON.stringify(requests[1][1])));
  assert.ok(answer.html.includes('<strong>Généré le</strong>10 déc. 2024, 00:05'));
  assert.equal(answer.fileName, 'Telvora_PC-01_2024-05-01T10-01-12-345_fr.html');
});

test('a report request without a generation time is refused with a message', () => {
  assert.throws(() => engine.buildReport(JSON.stringify({ scan: {} })), /needs the generation time/);
  assert.throws(() => engine.buildReport('{'), /Unable to read the report request/);
});
