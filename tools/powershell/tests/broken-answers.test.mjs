// The real scripts on stand-in machines that answer badly: refused access, a class or command
// missing, a command that throws, an empty event log, DISM failing, a collector that never ends,
// remoting refused. Several faults share one scan so that PowerShell starts a few times only;
// each fault must stay inside its collector as an "unknown" fact and a documented limitation.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { analyse, assertScanRun } from './payload-contract.mjs';
import { newStateDirectory, powerShellAvailable, runScript } from './standin-road.mjs';

const skip = !powerShellAvailable() && 'PowerShell 7 is not installed (dotnet tool restore)';

function scan({ machine = 'localhost', target = 'localhost', faults }) {
  const run = runScript({
    via: 'standin',
    script: 'runners/run-scan.ps1',
    parameters: { TargetComputerName: target },
    machine,
    stateDirectory: newStateDirectory(),
    env: { TELVORA_STANDIN_FAULT: faults.join(','), TELVORA_COLLECTOR_TIMEOUT_SECONDS: '20' },
  });
  const payload = assertScanRun(run, faults.join(','));
  analyse(payload, faults.join(','));
  return payload;
}

const limitationsOf = (payload, collector) => payload.runtime.limitations.filter((l) => l.collector === collector);
const signal = (payload, id) => payload.signals.find((s) => s.id === id);

test('faults stay inside their collectors as unknown facts and documented limitations', { skip }, () => {
  const payload = scan({
    machine: 'broken-servicing',
    faults: [
      'hang:Win32_StartupCommand',
      'access-denied:Win32_Service',
      'throws:Get-MpComputerStatus',
      'unavailable:Win32_Tpm',
      'empty:System',
      'exit:dism.exe=87',
    ],
  });
  const cases = [
    ['startup', ['timeout'], 'startup.items.count'],
    ['services', ['accessDenied'], 'services.critical.status'],
    ['security', ['collectorReportedError', 'executionFailed', 'unavailable'], null],
  ];
  for (const [collector, categories, unknownSignal] of cases) {
    const found = limitationsOf(payload, collector);
    assert.ok(found.length > 0, `${collector} reports a limitation`);
    assert.ok(found.some((l) => categories.includes(l.category)), `${collector}: ${found.map((l) => l.category)}`);
    if (unknownSignal) assert.equal(signal(payload, unknownSignal).status, 'unknown', unknownSignal);
  }
  // An empty log is an answer, not a failure; a missing TPM class is "not determined".
  assert.deepEqual(limitationsOf(payload, 'event-log'), [], 'an empty System log limits nothing');
  assert.notEqual(signal(payload, 'eventLog.system.recentCriticalErrors').status, 'unknown');
  assert.equal(signal(payload, 'system.information').rawData.security.tpmPresent ?? null, null);
  const check = signal(payload, 'componentStore.dism.checkHealth').rawData;
  assert.equal(check.state, 'executionFailed');
  assert.equal(check.exitCode, 87);
  assert.ok(payload.runtime.completedCollectorCount >= 20, 'the other collectors complete');
});

test('a remote computer that refuses remoting limits every collector once, none completed', { skip }, () => {
  const payload = scan({ target: 'servicing-pc', faults: ['access-denied:WinRM'] });
  assert.equal(payload.runtime.completedCollectorCount, 0);
  assert.equal(payload.runtime.limitations.length, 23);
  assert.ok(payload.runtime.limitations.every((l) => l.category === 'accessDenied'));
  assert.ok(payload.signals.every((s) => s.status === 'unknown'));
  assert.equal(payload.target.type, 'remote');
});
