// Numbers leave the WebAssembly engine written exactly as the page writes them, whether the
// engine finds the digits itself or asks the page across the bridge.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join, resolve } from 'node:path';
import { pathToFileURL, fileURLToPath } from 'node:url';

const root = resolve(fileURLToPath(import.meta.url), '../../../..');
const wasmDir = process.env.TELVORA_WASM_DIR ?? join(root, 'build/wasm/bin');
const now = '2024-05-01T10:05:00Z';

const { loadTelvoraEngine } = await import(pathToFileURL(join(wasmDir, 'telvoraEngine.mjs')).href);
const engine = await loadTelvoraEngine();

// The signal's rawData comes back unchanged, so its numbers show the engine's number text.
function echoedValues(valuesText) {
  const payload =
    '{"scanId":"s","computerName":"PC","startedAt":"2024-05-01T10:00:00Z",' +
    '"finishedAt":"2024-05-01T10:00:05Z","durationMs":5000,' +
    `"signals":[{"id":"test.numbers","source":"test","rawData":{"values":${valuesText}}}]}`;
  const result = engine.analyzePayload(payload, '', now);
  const match = result.match(/"rawData":\{"values":(\[[^\]]*\])\}/);
  assert.ok(match, 'the signal is in the result');
  return match[1];
}

// A small deterministic generator, so that a failure can be replayed.
function* doubles(seed, count) {
  let state = BigInt(seed);
  const view = new DataView(new ArrayBuffer(8));
  for (let i = 0; i < count; i += 1) {
    state ^= (state << 13n) & 0xffffffffffffffffn;
    state ^= state >> 7n;
    state ^= (state << 17n) & 0xffffffffffffffffn;
    view.setBigUint64(0, state);
    yield view.getFloat64(0);
  }
}

test('awkward numbers are written as the page writes them', () => {
  const values = [
    90, 0.1 + 0.2, 1e20, 1.2345678901234568e20, 1e21, 0.0001, 1e-7, -1e-7, 1e-6, 1.5e-6, -0, 87.5,
    0.25, -1.5, 2 ** -24, 2 ** 89, 2 ** 53, 2 ** 53 + 2, 1e15 + 0.5, 4503599627370495.5,
    12345678901234567890, Number.MAX_VALUE, Number.MIN_VALUE, 1 / 3, -2 / 3, 123.456,
  ];
  assert.equal(echoedValues(JSON.stringify(values)), JSON.stringify(values));
  assert.equal(echoedValues('[1e400,-1e400,-0.0,0.30000000000000004]'), '[null,null,0,0.30000000000000004]');
});

// Short decimals (m / 10^k) are the ones the engine writes without asking the page.
function* shortDecimals(seed, count) {
  let state = BigInt(seed);
  for (let i = 0; i < count; i += 1) {
    state = (state * 6364136223846793005n + 1442695040888963407n) & 0xffffffffffffffffn;
    const mantissa = Number(state >> 24n) % 2e12 - 1e12;
    yield mantissa / 10 ** (Number(state & 15n) % 10);
  }
}

test('random numbers are written as the page writes them', () => {
  const random = [...doubles(88172645463325252n, 3000)].filter(Number.isFinite);
  const decimals = [...shortDecimals(7n, 3000)];
  for (const values of [random, decimals]) {
    assert.equal(echoedValues(JSON.stringify(values)), JSON.stringify(values));
  }
});
