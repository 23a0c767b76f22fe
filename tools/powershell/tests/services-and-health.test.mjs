// The service commands change the stand-in machine as the Service Control Manager changes a
// computer, and telvora-sim sees the change next; the update, security and WMI collectors keep
// their other facts when one of their sources answers badly, and read update times as UTC
// whatever the time zone.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import { findBinary, newStateDirectory, powerShellAvailable, pwshStandIn, runScript } from './standin-road.mjs';

const skip = !powerShellAvailable() && 'PowerShell 7 is not installed (dotnet tool restore)';
const timeout = 600000;

function runOnStandIn(machine, stateDirectory, body) {
  const file = join(mkdtempSync(join(tmpdir(), 'telvora-services-')), 'probe.ps1');
  writeFileSync(file, body);
  const env = { ...process.env, TELVORA_SIM_BIN: findBinary('telvora-sim'), TELVORA_SIM_STATE: stateDirectory, TELVORA_STANDIN_PROFILE: machine };
  const run = spawnSync(pwshStandIn, ['-NoProfile', '-NonInteractive', '-ExecutionPolicy', 'Bypass', '-File', file], { env, encoding: 'utf8', timeout });
  assert.equal(run.status, 0, run.stderr);
  return JSON.parse(run.stdout);
}

test('service commands refuse what Windows refuses, and what they change the simulator sees next', { skip, timeout }, () => {
  const stateDirectory = newStateDirectory();
  const seen = runOnStandIn('security-and-services', stateDirectory, `
    $ErrorActionPreference = 'Stop'
    $seen = [ordered]@{}
    $errorOf = { param($block) try { & $block; 'no error' } catch { $_.FullyQualifiedErrorId.Split(',')[0] } }
    $seen.startDisabled = & $errorOf { Start-Service -Name BITS }
    $seen.missing = & $errorOf { Get-Service -Name NoSuchService }
    Set-Service -Name BITS -StartupType Manual
    Start-Service -Name bits
    (Get-Service -Name BITS).WaitForStatus('Running', [TimeSpan]::FromSeconds(5))
    $seen.searchBefore = (Get-CimInstance -ClassName Win32_Service -Filter "Name='WSearch'").State
    $seen.stopWithDependent = & $errorOf { Stop-Service -Name BITS }
    Stop-Service -Name BITS -Force
    $seen.searchAfterForce = [string](Get-Service -Name WSearch).Status
    Start-Service -Name BITS
    $bits = Get-CimInstance -ClassName Win32_Service -Filter "Name='BITS'"
    $seen.bits = @($bits.StartMode, $bits.State, ($bits.ProcessId -gt 0), $bits.AcceptStop)
    $seen.winmgmtStart = (Get-ItemProperty -LiteralPath 'HKLM:\\SYSTEM\\CurrentControlSet\\Services\\Winmgmt').Start
    $seen | ConvertTo-Json -Compress
  `);
  assert.deepEqual(seen, {
    startDisabled: 'CouldNotStartService',
    missing: 'NoServiceFoundForGivenName',
    searchBefore: 'Running',
    stopWithDependent: 'ServiceHasDependentServices',
    searchAfterForce: 'Stopped',
    bits: ['Manual', 'Running', true, true],
    winmgmtStart: 2,
  });

  const simulated = runScript({ via: 'sim', script: 'collectors/windows-update-services.ps1', machine: 'security-and-services', stateDirectory });
  const bits = simulated.document.signals.find((s) => s.id === 'windowsUpdate.service.bits');
  assert.equal(bits.status, 'ok');
  assert.deepEqual([bits.rawData.startMode, bits.rawData.state], ['Manual', 'Running']);
  const inventory = runScript({ via: 'sim', script: 'collectors/services-inventory.ps1', machine: 'security-and-services', stateDirectory });
  assert.equal(inventory.document.services.find((s) => s.name === 'WSearch').state, 'Stopped', 'a forced stop also stopped the dependent service');
});

test('bad answers from one source leave the other facts, and update times are UTC in any time zone', { skip, timeout }, () => {
  const machine = 'security-and-services';
  const faults = ['unavailable:winmgmt.exe', 'empty:Microsoft-Windows-WMI-Activity/Operational', 'throws:Get-NetFirewallProfile', 'access-denied:Microsoft.Update.SystemInfo', 'access-denied:Registry'];
  const real = runScript({
    via: 'standin',
    script: 'runners/run-scan.ps1',
    machine,
    stateDirectory: newStateDirectory(),
    env: { TELVORA_STANDIN_FAULT: faults.join(','), TZ: 'America/New_York' },
  });
  assert.equal(real.exitCode, 0, real.stderr);
  const simulated = runScript({ via: 'sim', script: 'collectors/windows-update.ps1', machine, stateDirectory: newStateDirectory() });
  const signal = (id) => real.document.signals.find((s) => s.id === id);
  const limited = (collector) => real.document.runtime.limitations.filter((l) => l.collector === collector).map((l) => l.message);

  // No verification: the inconsistent repository is not seen, WMI reads as degraded, not broken.
  const wmi = signal('wmi.health');
  assert.equal(wmi.rawData.repository.state, 'Unknown');
  assert.equal(wmi.status, 'warning');
  assert.deepEqual([wmi.rawData.recentErrorCount, wmi.rawData.recentErrors], [0, []], 'an empty activity log is no error');
  assert.ok(limited('wmi-health').some((m) => /^Repository verification: /.test(m)), limited('wmi-health').join(' | '));
  assert.ok(!limited('wmi-health').some((m) => /activity log/.test(m)), limited('wmi-health').join(' | '));
  assert.equal(wmi.rawData.service.running, true, 'the service state comes from the service manager, not the registry');

  // Every restart indicator lives in the registry: none read is no answer, not "no restart".
  assert.equal(signal('windowsUpdate.pendingReboot').status, 'unknown');
  assert.equal(limited('pending-reboot').length, 5);

  const defender = signal('security.defender.status');
  assert.equal(defender.status, 'critical', 'Defender is still read as off');
  assert.deepEqual(defender.rawData.firewallProfiles, []);
  assert.match(limited('security').join(' | '), /^Firewall: /);

  const update = signal('windowsUpdate.status');
  const expected = simulated.document.signals[0].rawData;
  assert.equal(update.rawData.pendingReboot, null);
  assert.deepEqual(real.document.runtime.limitations.filter((l) => l.collector === 'windows-update').map((l) => l.category), ['accessDenied']);
  assert.equal(update.rawData.daysSinceLastSuccessfulUpdate, expected.daysSinceLastSuccessfulUpdate);
  const drift = Math.abs(Date.parse(update.rawData.lastSuccessfulUpdateDate) - Date.parse(expected.lastSuccessfulUpdateDate));
  assert.ok(drift < 120000, `last update ${update.rawData.lastSuccessfulUpdateDate}, simulator ${expected.lastSuccessfulUpdateDate}`);

  const blind = runScript({
    via: 'standin',
    script: 'collectors/security.ps1',
    machine,
    stateDirectory: newStateDirectory(),
    env: { TELVORA_STANDIN_FAULT: 'throws:Get-MpComputerStatus,throws:Get-NetFirewallProfile' },
  });
  assert.equal(blind.document.signals[0].status, 'unknown');
  assert.equal(blind.document.signals[0].rawData, undefined, 'no firewall facts when the firewall could not be read');
  assert.equal(blind.document.limitations.length, 2);
});

test('a computer where nothing answers gives no restart, security or WMI verdict', { skip, timeout }, () => {
  const run = runScript({ via: 'standin', script: 'runners/run-scan.ps1', machine: 'unreachable', stateDirectory: newStateDirectory() });
  assert.equal(run.exitCode, 0, run.stderr);
  for (const id of ['windowsUpdate.pendingReboot', 'security.defender.status', 'wmi.health']) {
    const signal = run.document.signals.find((s) => s.id === id);
    assert.deepEqual([signal.status, signal.rawData], ['unknown', undefined], id);
  }
});
