// The five repairs run for real on stand-in machines: a preview changes nothing, a real run
// reports its steps in the progress file, changes the machine and validates the change, the next
// scan sees it, and telvora-sim, given the same machine, answers with the same result. Each
// machine's repairs run in order on one state, as a technician would run them, so the steps of a
// describe block depend on the ones before.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { findBinary, newStateDirectory, powerShellAvailable, pwshStandIn, repoRoot, runScript, scriptsRoot } from './standin-road.mjs';

const skip = !powerShellAvailable() && 'PowerShell 7 is not installed (dotnet tool restore)';
const contract = JSON.parse(readFileSync(join(repoRoot, 'scripts/tests/contract/progress.json'), 'utf8'));
const timeout = 20 * 60 * 1000;

const remediations = {
  cleanup: { script: 'remediations/cleanupTemporaryFiles.ps1', id: 'storage.cleanupTemporaryFiles' },
  systemFiles: { script: 'remediations/repairSystemFiles.ps1', id: 'servicing.sfcScannow' },
  updateReset: { script: 'remediations/resetWindowsUpdateComponents.ps1', id: 'windowsUpdate.resetComponents' },
  componentStore: { script: 'remediations/restoreComponentStore.ps1', id: 'componentStore.restoreHealth' },
  services: { script: 'remediations/restoreCriticalServices.ps1', id: 'services.restoreCriticalDefaults' },
};

// The machine as telvora-sim describes it from a state: what every later run starts from.
function machineModel(machine, stateDirectory) {
  const result = spawnSync(findBinary('telvora-sim'), ['--standin-machine', machine], { env: { ...process.env, TELVORA_SIM_STATE: stateDirectory }, encoding: 'utf8' });
  assert.equal(result.status, 0, result.stderr);
  return JSON.parse(result.stdout).model;
}

// A real run as the host starts it, reading the progress file while the script runs.
function runWatchingProgress({ script, machine, stateDirectory, parameters = {}, env = {} }) {
  const progressFile = join(stateDirectory, `progress-${process.pid}-${Date.now()}.json`);
  const args = ['-NoProfile', '-NonInteractive', '-ExecutionPolicy', 'Bypass', '-File', join(scriptsRoot, script), '-TargetComputerName', 'localhost'];
  for (const [name, value] of Object.entries(parameters)) args.push(...(value === true ? [`-${name}`] : [`-${name}`, String(value)]));
  const child = spawn(pwshStandIn, args, {
    env: {
      ...process.env,
      TELVORA_SIM_BIN: findBinary('telvora-sim'),
      TELVORA_SIM_DELAY_MS: '0',
      TELVORA_SIM_STATE: stateDirectory,
      TELVORA_STANDIN_PROFILE: machine,
      TELVORA_REMEDIATION_PROGRESS_FILE: progressFile,
      ...env,
    },
  });
  const snapshots = [];
  const look = () => {
    try {
      const text = readFileSync(progressFile, 'utf8');
      if (text !== snapshots.at(-1)) snapshots.push(text);
    } catch {
      // Not written yet, or being moved into place.
    }
  };
  const poll = setInterval(look, 20);
  let stdout = '';
  let stderr = '';
  child.stdout.on('data', (chunk) => (stdout += chunk));
  child.stderr.on('data', (chunk) => (stderr += chunk));
  return new Promise((resolve) => {
    child.on('close', (exitCode) => {
      clearInterval(poll);
      look();
      rmSync(progressFile, { force: true });
      let document = null;
      try {
        document = JSON.parse(stdout);
      } catch {
        // Reported by the caller's assertions, with the outputs.
      }
      resolve({ exitCode, stdout, stderr, document, snapshots });
    });
  });
}

function assertResultDocument(document, remediation, mode, text) {
  assert.ok(document, `no result document: ${text}`);
  for (const member of contract.remediationResult.required) assert.ok(member in document, `${member} is missing`);
  assert.equal(document.schemaVersion, '1.0');
  assert.equal(document.remediationId, remediation.id);
  assert.ok(typeof document.executionId === 'string' && document.executionId.length > 0);
  assert.equal(document.mode, mode);
  const started = Date.parse(document.startedAt);
  const finished = Date.parse(document.finishedAt);
  assert.ok(started <= finished, `${document.startedAt} .. ${document.finishedAt}`);
  for (const member of ['durationMs', 'changedItemCount', 'failedItemCount', 'reclaimedBytes']) {
    assert.ok(Number.isInteger(document[member]) && document[member] >= 0, `${member}: ${document[member]}`);
  }
  assert.ok(contract.remediationResult.statuses.includes(document.status), document.status);
  if (mode === 'dry_run') assert.equal(document.status, contract.remediationResult.previewStatus);
  assert.ok(typeof document.summary === 'string' && document.summary.length > 0);
  assert.equal(typeof document.validation.passed, 'boolean');
  assert.ok(Array.isArray(document.validation.checks));
  for (const check of document.validation.checks) {
    assert.ok(check.id && check.label, JSON.stringify(check));
    assert.equal(typeof check.passed, 'boolean');
    for (const side of ['before', 'after']) {
      if (side in check) assert.ok(['number', 'string', 'boolean'].includes(typeof check[side]), `${check.id}.${side}: ${JSON.stringify(check[side])}`);
    }
    if (mode === 'dry_run') assert.ok(!('after' in check), `a preview measured ${check.id} after a change`);
    if ('message' in check) assert.equal(typeof check.message, 'string');
  }
  if (document.status !== 'failed') assert.equal(document.validation.passed, document.validation.checks.every((check) => check.passed));
}

// What the host reads of each progress document (members optional, but these scripts write all).
function assertProgress(snapshots) {
  assert.ok(snapshots.length > 0, 'the progress file was never written');
  const documents = snapshots.map((text) => JSON.parse(text));
  for (const progress of documents) {
    for (const [member, type] of Object.entries(contract.remediationProgressFile.members)) {
      if (type === 'string') assert.equal(typeof progress[member], 'string', `${member} in ${JSON.stringify(progress)}`);
      else assert.ok(Number.isInteger(progress[member]) && progress[member] >= 0, `${member} in ${JSON.stringify(progress)}`);
    }
    // The job reports steps 1 and 2 of the five a session shows; the session adds the others.
    assert.ok(progress.percent <= 100 && progress.stepIndex >= 1 && progress.stepIndex <= 2 && progress.stepTotal === 5, JSON.stringify(progress));
  }
  const percents = documents.map((progress) => progress.percent);
  assert.deepEqual(percents, [...percents].sort((a, b) => a - b), 'progress went backwards');
}

// Values only one side can know: the simulator refills the update cache it reset with 42 MB of
// fresh downloads and counts the rest as reclaimed, while the stand-in's fresh folder stays empty
// and the old one is only set aside; free space follows by those 42 MB.
const valueTolerance = { systemDriveFreeSpaceGb: 0.1 };
const valueExempt = new Set(['softwareDistributionSizeMb.after']);
const reclaimedExempt = new Set(['windowsUpdate.resetComponents']);

function assertAgreement(real, simulated) {
  const shape = (document) => ({
    status: document.status,
    mode: document.mode,
    changedItemCount: document.changedItemCount,
    failedItemCount: document.failedItemCount,
    validationPassed: document.validation.passed,
    reclaimedBytes: reclaimedExempt.has(document.remediationId) ? 'not compared' : document.reclaimedBytes,
    checks: document.validation.checks.map((check) => `${check.id} passed=${check.passed} before=${'before' in check} after=${'after' in check}`),
  });
  assert.deepEqual(shape(real), shape(simulated));
  simulated.validation.checks.forEach((expected, index) => {
    const actual = real.validation.checks[index];
    for (const side of ['before', 'after']) {
      if (!(side in expected) || valueExempt.has(`${expected.id}.${side}`)) continue;
      const tolerance = valueTolerance[expected.id];
      if (tolerance !== undefined) assert.ok(Math.abs(actual[side] - expected[side]) <= tolerance + 1e-9, `${expected.id}.${side}: real ${actual[side]}, simulated ${expected[side]}`);
      else assert.equal(actual[side], expected[side], `${expected.id}.${side}`);
    }
  });
}

// One repair both ways from the same machine: the simulator on a copy of the state the stand-in
// run starts from, so that each side then carries its own result forward.
async function repairBothWays({ remediation, machine, real, simulated, dryRun = false }) {
  const parameters = dryRun ? { DryRun: true } : {};
  const simulatedRun = runScript({ via: 'sim', script: remediation.script, parameters: { TargetComputerName: 'localhost', ...parameters }, machine, stateDirectory: simulated });
  const realRun = await runWatchingProgress({ script: remediation.script, machine, stateDirectory: real, parameters });
  const mode = dryRun ? 'dry_run' : 'execute';
  assert.equal(realRun.exitCode, 0, realRun.stderr);
  assertResultDocument(realRun.document, remediation, mode, realRun.stdout + realRun.stderr);
  assertResultDocument(simulatedRun.document, remediation, mode, simulatedRun.stdout + simulatedRun.stderr);
  assertAgreement(realRun.document, simulatedRun.document);
  if (dryRun) assert.deepEqual(realRun.snapshots, [], 'a preview wrote progress');
  else assertProgress(realRun.snapshots);
  return realRun.document;
}

function scanOf(via, machine, stateDirectory) {
  const run = runScript({ via, script: 'runners/run-scan.ps1', machine, stateDirectory });
  assert.equal(run.exitCode, 0, run.stderr);
  assert.ok(run.document, run.parseError);
  return (id) => {
    const signal = run.document.signals.find((candidate) => candidate.id === id);
    assert.ok(signal, `${via} scan has no ${id}`);
    return signal;
  };
}

describe('a workstation with a disabled update service: services, update reset, temporary files', { skip }, () => {
  const machine = 'security-and-services';
  const real = newStateDirectory();
  const simulated = newStateDirectory();
  const untouched = machineModel(machine, real);
  const freeBefore = scanOf('sim', machine, newStateDirectory())('storage.systemDrive.freeSpace').rawData.freeSpaceGb;

  test('previews measure and change nothing', { timeout }, async () => {
    for (const remediation of [remediations.services, remediations.updateReset, remediations.cleanup]) {
      await repairBothWays({ remediation, machine, real, simulated, dryRun: true });
    }
    assert.deepEqual(machineModel(machine, real), untouched);
  });

  test('real runs restore the service, reset the update cache, remove old temporary files and leave a healthy store alone', { timeout }, async () => {
    const services = await repairBothWays({ remediation: remediations.services, machine, real, simulated });
    assert.equal(services.status, 'succeeded');
    assert.deepEqual(
      services.validation.checks.map((check) => [check.id, check.before, check.after]),
      [['service.BITS.startMode', 'Disabled', 'Manual'], ['service.BITS.state', 'Stopped', 'Stopped']],
    );
    const reset = await repairBothWays({ remediation: remediations.updateReset, machine, real, simulated });
    assert.equal(reset.status, 'succeeded');
    assert.equal(reset.changedItemCount, 2, 'SoftwareDistribution and catroot2 set aside');
    const cleanup = await repairBothWays({ remediation: remediations.cleanup, machine, real, simulated });
    assert.equal(cleanup.status, 'succeeded');
    assert.ok(cleanup.changedItemCount > 0 && cleanup.reclaimedBytes > 1e9, JSON.stringify(cleanup));
    const temporary = cleanup.validation.checks.find((check) => check.id === 'temporaryFilesGb');
    assert.ok(temporary.after > 0 && temporary.after < temporary.before, 'files in use stay');
    // DISM reports a completed restore on a healthy store too: nothing was changed.
    const store = await repairBothWays({ remediation: remediations.componentStore, machine, real, simulated });
    assert.equal(store.status, 'succeeded');
    assert.equal(store.changedItemCount, 0);
  });

  test('the next scan sees the changes, through the real scripts and the simulator alike', { timeout }, () => {
    for (const via of ['standin', 'sim']) {
      const signal = scanOf(via, machine, real);
      assert.equal(signal('windowsUpdate.service.bits').rawData.startMode, 'Manual', via);
      assert.equal(signal('services.critical.status').rawData.problemCount, 0, via);
      assert.ok(signal('windowsUpdate.softwareDistribution').rawData.totalSizeMb < 100, via);
      assert.ok(signal('storage.systemDrive.freeSpace').rawData.freeSpaceGb > freeBefore + 1.5, `${via}: free space was ${freeBefore} GB`);
    }
  });
});

describe('a workstation with a damaged component store and damaged system files', { skip }, () => {
  const machine = 'broken-servicing';
  const real = newStateDirectory();
  const simulated = newStateDirectory();
  const untouched = machineModel(machine, real);

  test('previews measure the damage and change nothing', { timeout }, async () => {
    const systemFiles = await repairBothWays({ remediation: remediations.systemFiles, machine, real, simulated, dryRun: true });
    assert.equal(systemFiles.validation.checks.find((check) => check.id === 'sfcIntegrity').before, 'Integrity violations');
    const store = await repairBothWays({ remediation: remediations.componentStore, machine, real, simulated, dryRun: true });
    assert.equal(store.validation.checks.find((check) => check.id === 'componentStoreState').before, 'repairable');
    assert.deepEqual(machineModel(machine, real), untouched);
  });

  test('system files cannot be repaired from a damaged store; once the store is repaired they can', { timeout }, async () => {
    const blocked = await repairBothWays({ remediation: remediations.systemFiles, machine, real, simulated });
    assert.equal(blocked.status, 'validation_failed');
    assert.equal(blocked.failedItemCount, 3, 'the three damaged files');
    const store = await repairBothWays({ remediation: remediations.componentStore, machine, real, simulated });
    assert.equal(store.status, 'succeeded');
    assert.equal(store.changedItemCount, 1);
    const repaired = await repairBothWays({ remediation: remediations.systemFiles, machine, real, simulated });
    assert.equal(repaired.status, 'succeeded');
    assert.equal(repaired.changedItemCount, 3);
    assert.deepEqual(
      repaired.validation.checks.map((check) => [check.id, check.before, check.after, check.passed]),
      [['sfcIntegrity', 'Integrity violations', 'Healthy', true], ['cbsRepairFailures', false, false, true]],
    );
  });

  test('the next scan sees a healthy store and a quiet servicing log, both ways', { timeout }, () => {
    for (const via of ['standin', 'sim']) {
      const signal = scanOf(via, machine, real);
      assert.equal(signal('componentStore.dism.checkHealth').rawData.state, 'healthy', via);
      assert.equal(signal('servicing.cbs.recentErrors').rawData.relevantLineCount, 0, via);
    }
  });
});

// Refusals: the result says why and the machine stays as it was.
const refusals = [
  { name: 'without administrator rights', remediation: remediations.services, env: { TELVORA_STANDIN_FAULT: 'access-denied:Administrator' }, target: 'localhost', check: 'session.elevated' },
  { name: 'for another computer', remediation: remediations.cleanup, env: {}, target: 'servicing-pc', check: 'target.local' },
];

test('repairs refuse to run without administrator rights or against another computer', { skip, timeout }, () => {
  const machine = 'security-and-services';
  for (const refusal of refusals) {
    const stateDirectory = newStateDirectory();
    const untouched = machineModel(machine, stateDirectory);
    const run = runScript({ via: 'standin', script: refusal.remediation.script, parameters: { TargetComputerName: refusal.target }, machine, stateDirectory, env: refusal.env });
    assert.equal(run.exitCode, 0, run.stderr);
    assertResultDocument(run.document, refusal.remediation, 'execute', run.stdout + run.stderr);
    assert.equal(run.document.status, 'failed', refusal.name);
    assert.equal(run.document.changedItemCount, 0, refusal.name);
    assert.deepEqual(run.document.validation.checks.map((check) => [check.id, check.passed]), [[refusal.check, false]], refusal.name);
    assert.equal(run.document.validation.passed, false, refusal.name);
    assert.deepEqual(machineModel(machine, stateDirectory), untouched, refusal.name);
  }
});

test('the progress file of a run that cannot write it does not fail the repair', { skip, timeout }, () => {
  // The host's temporary folder may vanish under a run; the repair still ends with its result.
  const stateDirectory = newStateDirectory();
  const progressFile = join(stateDirectory, 'missing-folder', 'progress.json');
  const run = runScript({ via: 'standin', script: remediations.services.script, machine: 'healthy-workstation', stateDirectory, env: { TELVORA_REMEDIATION_PROGRESS_FILE: progressFile } });
  assert.equal(run.exitCode, 0, run.stderr);
  assertResultDocument(run.document, remediations.services, 'execute', run.stdout + run.stderr);
  assert.equal(run.document.status, 'succeeded');
  assert.equal(existsSync(progressFile), false);
});

// A servicing tool or a Windows facility that fails: the run ends with a failed result that says
// so, never without a document.
const brokenAnswers = [
  { name: 'DISM failing', remediation: remediations.componentStore, machine: 'broken-servicing', fault: 'exit:dism.exe=87', checks: [['componentStoreState', false], ['cbsCorruptionIndicators', false]], failedItemCount: 1 },
  { name: 'the service database refusing access', remediation: remediations.services, machine: 'security-and-services', fault: 'access-denied:Win32_Service', checks: [], failedItemCount: 1 },
];

test('a failing servicing tool or facility ends the repair with a failed result', { skip, timeout }, () => {
  for (const broken of brokenAnswers) {
    const stateDirectory = newStateDirectory();
    const untouched = machineModel(broken.machine, stateDirectory);
    const run = runScript({ via: 'standin', script: broken.remediation.script, machine: broken.machine, stateDirectory, env: { TELVORA_STANDIN_FAULT: broken.fault } });
    assert.equal(run.exitCode, 0, run.stderr);
    assertResultDocument(run.document, broken.remediation, 'execute', run.stdout + run.stderr);
    assert.equal(run.document.status, 'failed', broken.name);
    assert.equal(run.document.failedItemCount, broken.failedItemCount, broken.name);
    assert.deepEqual(run.document.validation.checks.map((check) => [check.id, check.passed]), broken.checks, broken.name);
    assert.equal(run.document.validation.passed, false, broken.name);
    assert.deepEqual(machineModel(broken.machine, stateDirectory), untouched, broken.name);
  }
});
