// What every scan payload of the real scripts must be, whatever the machine answered: the
// catalog's scan signals once each in the runner's order, statuses and limitation categories of
// the contract, output discipline on both streams, and an analysis by the real engine.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { findBinary, scriptsRoot } from './standin-road.mjs';

const catalog = JSON.parse(readFileSync(join(scriptsRoot, 'tests/contract/signal-catalog.json'), 'utf8')).signals;
const collectors = JSON.parse(readFileSync(join(scriptsRoot, 'tests/contract/scan-collectors.json'), 'utf8'));
const progress = JSON.parse(readFileSync(join(scriptsRoot, 'tests/contract/progress.json'), 'utf8')).scanProgressLine;

export const limitationCategories = ['missing', 'timeout', 'accessDenied', 'unavailable', 'invalidOutput', 'executionFailed', 'collectorReportedError'];
const statuses = ['ok', 'warning', 'critical', 'unknown'];
const signalOrder = collectors.collectors.flatMap((entry) => entry.signals);
const collectorNames = new Set(collectors.collectors.map((entry) => entry.name));
const catalogIds = new Set(catalog.map((entry) => entry.id));

// One scan run's streams and payload against the contract; returns the payload.
export function assertScanRun(run, what) {
  assert.equal(run.exitCode, 0, `${what}: exit code (stderr: ${run.stderr.slice(0, 400)})`);
  assert.equal(run.parseError, null, `${what}: standard output is one JSON document`);
  assert.ok(!run.stdout.startsWith('\ufeff'), `${what}: no byte order mark`);
  const stray = run.stderr.split(/\r?\n/).filter((line) => line.trim() && !new RegExp(progress.pattern).test(line));
  assert.deepEqual(stray, [], `${what}: standard error holds only progress lines`);
  const payload = run.document;
  const ids = payload.signals.map((signal) => signal.id);
  assert.equal(new Set(ids).size, ids.length, `${what}: every signal once`);
  assert.deepEqual(ids, signalOrder, `${what}: the catalog's scan signals in the runner's order`);
  assert.ok(ids.every((id) => catalogIds.has(id)), `${what}: only catalog ids`);
  for (const signal of payload.signals) {
    assert.ok(statuses.includes(signal.status), `${what}: ${signal.id} status ${signal.status}`);
    assert.ok(signal.collectedAt, `${what}: ${signal.id} collectedAt`);
    const rawData = signal.rawData;
    if (rawData !== undefined) assert.equal(typeof rawData, 'object', `${what}: ${signal.id} rawData is an object`);
  }
  for (const limitation of payload.runtime.limitations) {
    assert.ok(limitationCategories.includes(limitation.category), `${what}: limitation category ${limitation.category}`);
    assert.ok(collectorNames.has(limitation.collector), `${what}: limitation of a known collector (${limitation.collector})`);
    assert.ok(limitation.message, `${what}: limitation message`);
  }
  assert.equal(payload.runtime.expectedCollectorCount, 23, `${what}: expected collectors`);
  return payload;
}

// The engine reads the payload as the page and `telvora analyze` do; returns its analysis.
export function analyse(payload, what) {
  const folder = mkdtempSync(join(tmpdir(), 'telvora-standin-analysis-'));
  try {
    const file = join(folder, 'payload.json');
    writeFileSync(file, JSON.stringify(payload));
    const result = spawnSync(findBinary('telvora'), ['analyze', file], { encoding: 'utf8', maxBuffer: 256 * 1024 * 1024 });
    assert.equal(result.status, 0, `${what}: the engine analyses the payload (${result.stderr.slice(0, 400)})`);
    return JSON.parse(result.stdout);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}
