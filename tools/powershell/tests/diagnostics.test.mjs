// The standalone diagnostics and the device summary, run by the real scripts on stand-in machines:
// exit code 0, one JSON document on standard output and nothing else there, results that say what
// the machine shows, and a refusing machine part turned into an "unknown" result.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { newStateDirectory, powerShellAvailable, runScript } from './standin-road.mjs';

const skip = !powerShellAvailable() && 'PowerShell 7 is not installed (dotnet tool restore)';

const checks = ['critical-services', 'defender', 'event-viewer', 'network', 'startup-apps', 'storage', 'system-health', 'windows-update'];

function run(script, machine, env = {}) {
  return runScript({ via: 'standin', script, machine, stateDirectory: newStateDirectory(), env });
}

// Exit 0 and exactly one JSON document on standard output; standard error holds no failure.
function documentOf(result, what) {
  assert.equal(result.exitCode, 0, `${what}: exit code (${result.stderr.slice(0, 400)})`);
  assert.equal(result.parseError, null, `${what}: standard output is one JSON document (${result.stdout.slice(0, 200)})`);
  assert.equal(result.stderr.trim(), '', `${what}: standard error`);
  return result.document;
}

function assertResult(result, check, what) {
  assert.equal(result.schemaVersion, '1.0', what);
  assert.equal(result.check, check, what);
  assert.ok(['pass', 'warn', 'fail', 'unknown'].includes(result.status), `${what}: status ${result.status}`);
  assert.match(result.summary, /^\S/, `${what}: summary`);
  assert.ok(!Number.isNaN(Date.parse(result.checkedAt)), `${what}: checkedAt`);
}

function runDiagnostics(machine, env) {
  const document = documentOf(run('diagnostics/run-diagnostics.ps1', machine, env), `${machine} run-diagnostics`);
  assert.equal(document.schemaVersion, '1.0');
  assert.ok(!Number.isNaN(Date.parse(document.collectedAt)));
  assert.deepEqual(document.results.map((result) => result.check), checks, 'every check, in order');
  document.results.forEach((result, index) => assertResult(result, checks[index], `${machine} ${checks[index]}`));
  return Object.fromEntries(document.results.map((result) => [result.check, result]));
}

test('every check answers on a machine in order', { skip }, () => {
  const results = runDiagnostics('localhost');
  for (const check of checks) assert.notEqual(results[check].status, 'unknown', `${check}: ${results[check].summary}`);
  assert.equal(results['critical-services'].status, 'pass');
  assert.ok(results['critical-services'].details.every((service) => service.exists && service.healthy));
});

test('the checks run alone print what the full run reports for them, and find the broken parts', { skip }, () => {
  const machine = 'security-and-services';
  const results = runDiagnostics(machine);
  // Defender is off and BITS disabled on this machine.
  assert.equal(results.defender.status, 'fail');
  assert.equal(results.defender.details.enabled, false);
  assert.equal(results['critical-services'].status, 'fail');
  assert.match(results['critical-services'].summary, /\bBITS\b/);
  assert.equal(results['windows-update'].status, 'fail');
  assert.deepEqual(results['windows-update'].details.filter((service) => !service.healthy).map((service) => [service.name, service.startMode]), [['bits', 'Disabled']]);
  for (const check of checks) {
    const alone = documentOf(run(`diagnostics/${check}.ps1`, machine), `${check} alone`);
    assertResult(alone, check, `${check} alone`);
    const { checkedAt: _a, ...aloneRest } = alone;
    const { checkedAt: _b, ...fullRest } = results[check];
    assert.deepEqual(aloneRest, fullRest, check);
  }
});

test('a refusing machine part makes its check unknown and leaves the others alone', { skip }, () => {
  const results = runDiagnostics('localhost', { TELVORA_STANDIN_FAULT: 'unavailable:Get-MpComputerStatus,access-denied:Win32_StartupCommand' });
  assert.equal(results.defender.status, 'unknown');
  assert.match(results.defender.summary, /^The check could not run: /);
  assert.equal(results['startup-apps'].status, 'unknown');
  assert.match(results['startup-apps'].summary, /Access is denied/);
  for (const check of checks.filter((name) => !['defender', 'startup-apps'].includes(name))) assert.notEqual(results[check].status, 'unknown', check);
});

test('the device summary counts the devices and problems the machine has', { skip }, () => {
  for (const machine of ['localhost', 'performance']) {
    const document = documentOf(run('collectors/device.ps1', machine), `${machine} device summary`);
    const inventory = runScript({ via: 'sim', script: 'collectors/drivers-inventory.ps1', machine, stateDirectory: newStateDirectory() }).document.drivers;
    assert.equal(document.schemaVersion, '1.0');
    assert.equal(document.deviceCount, inventory.length, machine);
    assert.equal(document.problemCount, inventory.filter((driver) => driver.configManagerErrorCode !== 0).length, machine);
    assert.equal(document.classes.reduce((sum, entry) => sum + entry.count, 0), document.deviceCount, `${machine}: classes add up`);
    const names = document.classes.map((entry) => entry.deviceClass);
    assert.deepEqual(names, [...names].sort((a, b) => a.localeCompare(b, 'en')), `${machine}: classes in order`);
  }
});
