// The two deep analyses (DISM ScanHealth, SFC VerifyOnly) through the single-collector runner on
// stand-in machines: each prints the signal the host asked for, with the catalog's rawData, and
// agrees with the simulator's answer for the same machine; a DISM or SFC that fails leaves a
// signal that says so instead of a verdict.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { newStateDirectory, payloadDifferences, powerShellAvailable, runScript, scriptsRoot } from './standin-road.mjs';

const skip = !powerShellAvailable() && 'PowerShell 7 is not installed (dotnet tool restore)';
const catalog = new Map(
  JSON.parse(readFileSync(join(scriptsRoot, 'tests/contract/signal-catalog.json'), 'utf8'))
    .signals.filter((entry) => entry.onDemand)
    .map((entry) => [entry.collector, entry]),
);

// No built-in machine has a store beyond repair: one more profile, a folder of its own.
const profiles = mkdtempSync(join(tmpdir(), 'telvora-deep-profiles-'));
writeFileSync(
  join(profiles, 'servicing-beyond-repair.json'),
  JSON.stringify({ profile: 'servicing-beyond-repair', extends: 'broken-servicing', names: ['beyond-repair-pc'], computerName: 'ENG-WS-0399', componentStore: { state: 'nonRepairable' } }),
);

function analyse(via, machine, collector, { target = 'localhost', env = {} } = {}) {
  return runScript({
    via,
    script: 'runners/run-single-collector.ps1',
    parameters: { TargetComputerName: target, Collector: collector },
    machine,
    stateDirectory: newStateDirectory(),
    env: { TELVORA_SIM_PROFILES: profiles, ...env },
  });
}

// What the host accepts from the runner: one JSON signal with the requested id, a collection
// time, and the rawData members the catalog names.
function assertAnalysisSignal(run, collector, what) {
  assert.equal(run.exitCode, 0, `${what}: exit code (stderr: ${run.stderr.slice(0, 400)})`);
  assert.equal(run.parseError, null, `${what}: standard output is one JSON document`);
  const signal = run.document;
  const entry = catalog.get(collector);
  assert.equal(signal.id, entry.id, `${what}: id`);
  assert.equal(signal.source, entry.source, `${what}: source`);
  assert.ok(typeof signal.collectedAt === 'string' && signal.collectedAt.trim() !== '', `${what}: collectedAt`);
  for (const field of entry.rawData) assert.ok(field in signal.rawData, `${what}: rawData.${field}`);
  return signal;
}

const asPayload = (signal) => ({ computerName: '', target: {}, runtime: { expectedCollectorCount: 0, completedCollectorCount: 0, limitations: [] }, signals: [signal] });

test('each analysis reads the machine as the simulator does', { skip }, () => {
  const cases = [
    ['healthy-workstation', 'localhost', 'dism-scan-health', 'healthy', 'ok', 0],
    ['healthy-workstation', 'localhost', 'sfc-verify-only', 'healthy', 'ok', 0],
    ['broken-servicing', 'localhost', 'dism-scan-health', 'repairable', 'critical', 0],
    ['broken-servicing', 'localhost', 'sfc-verify-only', 'integrityViolations', 'critical', 1],
    ['servicing-beyond-repair', 'localhost', 'dism-scan-health', 'nonRepairable', 'critical', 0],
    // Nothing answers there: no command runs, yet the host still gets the catalog's rawData.
    ['localhost', 'offline-pc', 'sfc-verify-only', 'executionFailed', 'unknown', -1],
  ];
  for (const [machine, target, collector, state, status, exitCode] of cases) {
    const what = `${collector} on ${machine} as ${target}`;
    const real = assertAnalysisSignal(analyse('standin', machine, collector, { target }), collector, what);
    const simulated = assertAnalysisSignal(analyse('sim', machine, collector, { target }), collector, `${what} (simulator)`);
    assert.equal(real.rawData.state, state, `${what}: state`);
    assert.equal(real.status, status, `${what}: status`);
    assert.equal(real.rawData.exitCode, exitCode, `${what}: exit code`);
    assert.deepEqual(payloadDifferences(asPayload(real), asPayload(simulated)), [], what);
  }
});

// A hung DISM or SFC is not exercised here: the analyses wait up to 45 minutes and offer no
// shorter limit.
test('a failing DISM or SFC gives an execution failure with its exit code, not a verdict', { skip }, () => {
  const cases = [
    ['dism-scan-health', 'exit:dism.exe=87', 87],
    ['sfc-verify-only', 'exit:sfc.exe=2', 2],
    // Without elevation SFC prints its refusal and stops.
    ['sfc-verify-only', 'access-denied:sfc.exe', 1],
  ];
  for (const [collector, fault, exitCode] of cases) {
    const what = `${collector} with ${fault}`;
    const signal = assertAnalysisSignal(analyse('standin', 'broken-servicing', collector, { env: { TELVORA_STANDIN_FAULT: fault } }), collector, what);
    assert.equal(signal.rawData.state, 'executionFailed', `${what}: state`);
    assert.equal(signal.status, 'warning', `${what}: status`);
    assert.equal(signal.rawData.exitCode, exitCode, `${what}: exit code`);
    for (const flag of ['healthy', 'timedOut', 'repairable', 'nonRepairable', 'integrityViolations']) {
      if (flag in signal.rawData) assert.equal(signal.rawData[flag], false, `${what}: ${flag}`);
    }
  }
});
