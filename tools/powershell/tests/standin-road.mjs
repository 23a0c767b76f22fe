// Runs the product's scripts two ways on the same machine: the real script under PowerShell 7 on
// its stand-in machine (pwsh-standin), and telvora-sim. Shared by the script suites and by
// `node compare-with-sim.mjs PROFILE` for a person chasing a difference.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const repoRoot = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
export const scriptsRoot = join(repoRoot, 'scripts');
export const pwshStandIn = join(repoRoot, 'tools/powershell/pwsh-standin');

export function findBinary(name) {
  const fromEnv = process.env[name === 'telvora-sim' ? 'TELVORA_SIM_BIN' : 'TELVORA_BIN'];
  for (const candidate of [fromEnv, join(repoRoot, 'build/release/bin', name), join(repoRoot, 'build/dev/bin', name), join(repoRoot, 'build/standin/bin', name)]) {
    if (candidate && existsSync(candidate)) return resolve(candidate);
  }
  throw new Error(`${name} was not found: build it or set ${name === 'telvora-sim' ? 'TELVORA_SIM_BIN' : 'TELVORA_BIN'}.`);
}

// PowerShell 7 is there when the tool manifest's version has been restored.
export function powerShellAvailable() {
  const result = spawnSync('dotnet', ['tool', 'list', '--local'], { cwd: repoRoot, encoding: 'utf8' });
  if (result.status !== 0) return false;
  const probe = spawnSync(pwshStandIn, ['-Probe'], { encoding: 'utf8', env: { ...process.env, TELVORA_SIM_BIN: findBinary('telvora-sim') } });
  return !/PowerShell 7 is not installed/.test(probe.stderr ?? '');
}

export function newStateDirectory() {
  return mkdtempSync(join(tmpdir(), 'telvora-standin-state-'));
}

function launcherArguments(script, parameters) {
  const list = ['-NoProfile', '-NonInteractive', '-ExecutionPolicy', 'Bypass', '-File', join(scriptsRoot, script)];
  for (const [name, value] of Object.entries(parameters)) {
    if (value === true) list.push(`-${name}`);
    else list.push(`-${name}`, String(value));
  }
  return list;
}

// One script run as the host runs it. `machine` is the profile standing in for this computer;
// `env` adds variables (faults, progress file). Returns exit code, both outputs and the document.
export function runScript({ via, script, parameters = { TargetComputerName: 'localhost' }, machine = 'localhost', stateDirectory, env = {}, timeoutMs = 300000 }) {
  const sim = findBinary('telvora-sim');
  const common = { ...process.env, TELVORA_SIM_BIN: sim, TELVORA_SIM_DELAY_MS: '0', ...env };
  if (stateDirectory) common.TELVORA_SIM_STATE = stateDirectory;
  let command;
  if (via === 'standin') {
    command = pwshStandIn;
    common.TELVORA_STANDIN_PROFILE = machine;
  } else {
    command = sim;
    common.TELVORA_SIM_LOCALHOST = machine;
  }
  const started = Date.now();
  const result = spawnSync(command, launcherArguments(script, parameters), { env: common, encoding: 'utf8', timeout: timeoutMs, maxBuffer: 256 * 1024 * 1024 });
  let document = null;
  let parseError = null;
  try {
    document = result.stdout ? JSON.parse(result.stdout) : null;
  } catch (error) {
    parseError = error.message;
  }
  return { exitCode: result.status, stdout: result.stdout ?? '', stderr: result.stderr ?? '', document, parseError, elapsedMs: Date.now() - started };
}

// Members that only one side can know, each with its reason: see real-only-fields.json.
export function loadExemptions() {
  return JSON.parse(readFileSync(join(repoRoot, 'tools/powershell/tests/real-only-fields.json'), 'utf8')).fields;
}

const isoTime = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d+)?Z$/;

function exempt(exemptions, signalId, path) {
  return exemptions.some((entry) => entry.signal === signalId && (entry.field === path || path.startsWith(`${entry.field}.`) || path.startsWith(`${entry.field}[]`)));
}

// Differences between two values at `path` (dotted; list members as name[]). Times compare within
// a tolerance: the two runs resolve the profile's relative times a few seconds apart.
function compareValues(real, simulated, path, signalId, exemptions, out, toleranceMs) {
  if (path && exempt(exemptions, signalId, path)) return;
  if (typeof real === 'string' && typeof simulated === 'string' && isoTime.test(real) && isoTime.test(simulated)) {
    if (Math.abs(Date.parse(real) - Date.parse(simulated)) > toleranceMs) out.push(`${signalId} ${path}: real ${real}, simulated ${simulated}`);
    return;
  }
  if (Array.isArray(real) && Array.isArray(simulated)) {
    if (real.length !== simulated.length) {
      out.push(`${signalId} ${path}: real has ${real.length} entries, simulated ${simulated.length}`);
      return;
    }
    real.forEach((item, index) => compareValues(item, simulated[index], `${path}[]`, signalId, exemptions, out, toleranceMs));
    return;
  }
  if (real && simulated && typeof real === 'object' && typeof simulated === 'object' && !Array.isArray(real) && !Array.isArray(simulated)) {
    const names = new Set([...Object.keys(real), ...Object.keys(simulated)]);
    for (const name of names) {
      const childPath = path ? `${path}.${name}` : name;
      if (exempt(exemptions, signalId, childPath)) continue;
      if (!(name in real)) out.push(`${signalId} ${childPath}: only the simulator has it (${JSON.stringify(simulated[name]).slice(0, 80)})`);
      else if (!(name in simulated)) out.push(`${signalId} ${childPath}: only the real script has it (${JSON.stringify(real[name]).slice(0, 80)})`);
      else compareValues(real[name], simulated[name], childPath, signalId, exemptions, out, toleranceMs);
    }
    return;
  }
  if (typeof real === 'number' && typeof simulated === 'number') {
    if (Math.abs(real - simulated) > 1e-9 * Math.max(1, Math.abs(real))) out.push(`${signalId} ${path}: real ${real}, simulated ${simulated}`);
    return;
  }
  if (real !== simulated) out.push(`${signalId} ${path}: real ${JSON.stringify(real)?.slice(0, 100)}, simulated ${JSON.stringify(simulated)?.slice(0, 100)}`);
}

// Every difference between a real payload and the simulator's for the same machine.
export function payloadDifferences(real, simulated, { exemptions = loadExemptions(), toleranceMs = 120000 } = {}) {
  const out = [];
  const realIds = real.signals.map((s) => s.id);
  const simIds = simulated.signals.map((s) => s.id);
  if (realIds.join() !== simIds.join()) out.push(`signal order: real ${realIds.join(' ')} / simulated ${simIds.join(' ')}`);
  for (const field of ['computerName']) if (real[field] !== simulated[field]) out.push(`payload ${field}: real ${real[field]}, simulated ${simulated[field]}`);
  compareValues(real.target, simulated.target, 'target', 'payload', exemptions, out, toleranceMs);
  for (const field of ['expectedCollectorCount', 'completedCollectorCount']) {
    if (real.runtime[field] !== simulated.runtime[field]) out.push(`runtime ${field}: real ${real.runtime[field]}, simulated ${simulated.runtime[field]}`);
  }
  const limitationKeys = (payload) => payload.runtime.limitations.map((l) => `${l.collector}/${l.category}`).sort();
  if (limitationKeys(real).join() !== limitationKeys(simulated).join()) {
    out.push(`limitations: real [${limitationKeys(real).join(' ')}] / simulated [${limitationKeys(simulated).join(' ')}]`);
  }
  const simById = new Map(simulated.signals.map((s) => [s.id, s]));
  for (const signal of real.signals) {
    const other = simById.get(signal.id);
    if (!other) continue;
    if (signal.status !== other.status) out.push(`${signal.id} status: real ${signal.status}, simulated ${other.status}`);
    if (signal.source !== other.source) out.push(`${signal.id} source: real ${signal.source}, simulated ${other.source}`);
    compareValues(signal.rawData ?? null, other.rawData ?? null, 'rawData', signal.id, exemptions, out, toleranceMs);
  }
  return out;
}

// A scan of `machine` both ways, from one fresh state so that both see the same computer. The
// simulator goes first: it answers at once, so both resolve the profile's relative times within
// seconds of each other however long the real scan takes.
export function scanBothWays(machine, { target = 'localhost', env = {} } = {}) {
  const stateDirectory = newStateDirectory();
  const parameters = { TargetComputerName: target };
  const simulated = runScript({ via: 'sim', script: 'runners/run-scan.ps1', parameters, machine, stateDirectory, env });
  const real = runScript({ via: 'standin', script: 'runners/run-scan.ps1', parameters, machine, stateDirectory, env });
  return { real, simulated };
}
