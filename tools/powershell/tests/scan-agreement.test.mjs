// Every profile scanned by the real scripts on its stand-in machine and by telvora-sim: both
// payloads follow the contract, the engine analyses the real one, and they agree (fields only
// one side can know are listed in real-only-fields.json with the reason).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { analyse, assertScanRun } from './payload-contract.mjs';
import { payloadDifferences, powerShellAvailable, scanBothWays } from './standin-road.mjs';

const skip = !powerShellAvailable() && 'PowerShell 7 is not installed (dotnet tool restore)';

const machines = [
  { machine: 'localhost' },
  { machine: 'healthy-workstation' },
  { machine: 'broken-servicing' },
  { machine: 'low-disk-space' },
  { machine: 'security-and-services' },
  { machine: 'performance' },
  { machine: 'large-enterprise' },
  { machine: 'inventory-heavy' },
  // Reached by name: remoting to the stand-in machine, and a computer nothing answers at.
  { machine: 'localhost', target: 'servicing-pc' },
  { machine: 'localhost', target: 'offline-pc' },
];

for (const { machine, target = 'localhost' } of machines) {
  test(`${machine} scanned as ${target}: the real scripts agree with the simulator`, { skip }, () => {
    const { real, simulated } = scanBothWays(machine, { target });
    const what = `${machine}/${target}`;
    const payload = assertScanRun(real, `${what} (real scripts)`);
    assertScanRun(simulated, `${what} (simulator)`);
    analyse(payload, what);
    assert.deepEqual(payloadDifferences(payload, simulated.document), [], what);
    if (target === 'offline-pc') assert.equal(payload.runtime.completedCollectorCount, 0, 'nothing completes on an unreachable computer');
  });
}
