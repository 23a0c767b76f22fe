// The WebAssembly engine and the native build give the same answers on every fixture.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL, fileURLToPath } from 'node:url';

const root = resolve(fileURLToPath(import.meta.url), '../../../..');
const wasmDir = process.env.TELVORA_WASM_DIR ?? join(root, 'build/wasm/bin');
const native = process.env.TELVORA_NATIVE ?? join(root, 'build/dev/bin/telvora');
const now = '2024-05-01T10:05:00Z';
process.env.TZ = process.env.TZ ?? 'Europe/Paris';

const { loadTelvoraEngine } = await import(pathToFileURL(join(wasmDir, 'telvoraEngine.mjs')).href);
const engine = await loadTelvoraEngine();

function payloadFixtures(dir = join(root, 'analysis'), found = []) {
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) payloadFixtures(path, found);
    else if (name.endsWith('.payload.json')) found.push(path);
  }
  return found.sort();
}

const withoutProcessingTime = (text) => text.replace(/"processingTimeMs":[^,}]+/g, '"processingTimeMs":0');

function nativeAnalyze(text, target = '') {
  const run = spawnSync(native, ['analyze', '-', '--now', now, '--target', target], {
    input: text,
    encoding: 'utf8',
    maxBuffer: 256 * 1024 * 1024,
  });
  return { status: run.status, out: run.stdout.trimEnd(), err: run.stderr.trimEnd() };
}

function wasmAnalyze(text, target = '') {
  try {
    return { ok: true, text: engine.analyzePayload(text, target, now) };
  } catch (error) {
    return { ok: false, text: error.message };
  }
}

const fixtures = payloadFixtures();

test('there are fixtures to compare', () => {
  assert.ok(fixtures.length >= 3, `found ${fixtures.length}`);
});

for (const fixture of fixtures) {
  test(`same analysis natively and in WebAssembly: ${fixture.slice(root.length + 1)}`, () => {
    const text = readFileSync(fixture, 'utf8');
    const nativeRun = nativeAnalyze(text);
    const wasmRun = wasmAnalyze(text);
    assert.equal(nativeRun.status, 0, nativeRun.err);
    assert.ok(wasmRun.ok, wasmRun.text);
    assert.equal(withoutProcessingTime(wasmRun.text), withoutProcessingTime(nativeRun.out));
  });
}

test('same messages for payloads that cannot be analysed', () => {
  const base = '"scanId":"s","computerName":"PC","startedAt":"a","finishedAt":"b","signals":[]';
  const cases = [
    '',
    '{',
    'not json',
    `{${base},"durationMs":"1200"}`,
    `{${base},"durationMs":1e400}`,
    '{"scanId":"","computerName":"PC","startedAt":"a","finishedAt":"b","durationMs":1,"signals":[]}',
    '['.repeat(5000),
  ];
  for (const text of cases) {
    const nativeRun = nativeAnalyze(text);
    const wasmRun = wasmAnalyze(text);
    assert.equal(nativeRun.status, 1, text);
    assert.equal(wasmRun.ok, false, text);
    assert.match(wasmRun.text, /^Unable to parse PowerShell scan result: /);
    assert.equal(wasmRun.text, nativeRun.err, text);
  }
});

test('numbers, strings and dates cross the boundary unchanged', () => {
  const signals = [
    { id: 'x', rawData: { big: 12345678901234567890, tiny: 1e-7, frac: 0.1, neg: -0, exp: 1e21 } },
    { id: 'é☃😀', name: 'a\u2028b\u0001"\\', rawData: { lone: '\ud800' } },
  ];
  const text = JSON.stringify({
    scanId: 's', computerName: 'PC', startedAt: '2024-03-31T02:30:00', finishedAt: 'x',
    durationMs: 0.30000000000000004, signals,
  }).replace('"\\ud800"', '"\\ud800"');
  const nativeRun = nativeAnalyze(text, ' pc-01 ');
  const wasmRun = wasmAnalyze(text, ' pc-01 ');
  assert.ok(wasmRun.ok, wasmRun.text);
  assert.equal(withoutProcessingTime(wasmRun.text), withoutProcessingTime(nativeRun.out));
  const parsed = JSON.parse(wasmRun.text);
  assert.equal(parsed.durationMs, 0.30000000000000004);
  assert.deepEqual(parsed.target, { type: 'remote', computerName: 'pc-01' });
});

test('analyse again with one signal replaced', () => {
  const first = engine.analyzePayload(
    readFileSync(join(root, 'analysis/fixtures/realistic-workstation.payload.json'), 'utf8'), '', now);
  const signal = JSON.stringify({ id: 'system.sfc.verifyOnly', source: 'system', status: 'ok', rawData: { state: 'healthy' } });
  const again = JSON.parse(engine.analyzeAgain(first, signal, '2024-05-01T11:00:00Z'));
  assert.equal(again.finishedAt, '2024-05-01T11:00:00.000Z');
  assert.equal(again.runtime, undefined);
  assert.equal(again.signals.at(-1).id, 'system.sfc.verifyOnly');
  assert.throws(() => engine.analyzeAgain('{', signal, now), /Unable to read the analysis result/);
  assert.throws(() => engine.analyzeAgain(first, '[]', now), /The signal must be a JSON object\./);
});

test('the views ask the engine for event classes and problem narratives', () => {
  const classes = JSON.parse(engine.classifyEvents(JSON.stringify([
    { providerName: 'Microsoft-Windows-WHEA-Logger', id: 1 },
    { providerName: 'Microsoft-Windows-DistributedCOM', id: 10010 },
    {},
  ])));
  assert.deepEqual(classes, ['hardware', 'lowPriority', 'other']);
  assert.throws(() => engine.classifyEvents('{}'), /The events must be a JSON array\./);

  const result = JSON.parse(engine.analyzePayload(
    readFileSync(join(root, 'analysis/rules/tests/fixtures/update-servicing.payload.json'), 'utf8'), '', now));
  const problem = result.problems.find((p) => p.relatedDiagnoses.length > 0);
  assert.ok(problem, 'a problem with related findings');
  for (const language of ['en', 'fr']) {
    const texts = JSON.parse(engine.problemExplanation(JSON.stringify(problem), language));
    assert.equal(texts.causalSteps.length, problem.explanation.causalChain.length);
    assert.equal(texts.relatedFindings.length, problem.relatedDiagnoses.length);
    assert.ok(texts.causalSteps.every((sentence) => sentence.length > 0));
    assert.ok(texts.relatedFindings.every((f) => f.title && f.explanation));
  }
  const english = JSON.parse(engine.problemExplanation(JSON.stringify(problem), 'en'));
  const french = JSON.parse(engine.problemExplanation(JSON.stringify(problem), 'fr'));
  assert.notDeepEqual(english.relatedFindings, french.relatedFindings);
});
