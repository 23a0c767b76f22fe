// The score ceiling of a live serious finding, through the WebAssembly engine: the table the
// native suite reads, and a payload whose only finding is Defender's real-time protection off.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL, fileURLToPath } from 'node:url';

const root = resolve(fileURLToPath(import.meta.url), '../../../..');
const wasmDir = process.env.TELVORA_WASM_DIR ?? join(root, 'build/wasm/bin');
const fixtures = join(root, 'analysis/health/tests/fixtures');

const { loadTelvoraEngine } = await import(pathToFileURL(join(wasmDir, 'telvoraEngine.mjs')).href);
const engine = await loadTelvoraEngine();

const { cases } = JSON.parse(readFileSync(join(fixtures, 'score-ceiling-cases.json'), 'utf8'));

test('the finding holding a stored score, case by case', () => {
  assert.ok(cases.length >= 5);
  for (const c of cases) {
    const onCeiling = JSON.parse(
      engine.scoreHeldBy(JSON.stringify({ ...c, healthScore: c.ceiling ?? 100 }), 'en'),
    );
    assert.equal(onCeiling?.diagnosisId ?? null, c.heldBy, c.name);
    if (c.ceiling !== null) {
      const below = engine.scoreHeldBy(JSON.stringify({ ...c, healthScore: c.ceiling - 10 }), 'en');
      assert.equal(below, 'null', `${c.name}: a lower score is not held by it`);
    }
  }
  assert.throws(() => engine.scoreHeldBy('{"healthScore":89}', 'en'), /finishedAt/);
});

test('Defender real-time protection off no longer scores Healthy', () => {
  const payload = readFileSync(join(fixtures, 'defender-real-time-off.payload.json'), 'utf8');
  const result = JSON.parse(engine.analyzePayload(payload, '', '2024-05-01T10:05:00Z'));
  assert.equal(result.healthScore, 89);
  const english = JSON.parse(engine.scoreHeldBy(JSON.stringify(result), 'en'));
  assert.equal(english.diagnosisId, 'diagnosis.security.defenderProtectionIssue');
  assert.equal(english.title, 'Microsoft Defender protection needs attention');
  const french = JSON.parse(engine.scoreHeldBy(JSON.stringify(result), 'fr'));
  assert.notEqual(french.title, english.title);
});
