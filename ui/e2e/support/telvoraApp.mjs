// A real `telvora app --no-window` with the simulator standing in for PowerShell, as a user
// starts it, and the `telvora` command line against the same store.
import { spawn } from 'node:child_process';
import { chmodSync, mkdtempSync, rmSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const startLine =
  /^Telvora Vuze is running at (http:\/\/127\.0\.0\.1:(\d+)\/#token=([0-9a-f]{32}))$/;

export function telvoraBinaries() {
  const telvora = process.env.TELVORA_BIN;
  const sim = process.env.TELVORA_SIM_BIN;
  if (!telvora || !sim)
    throw new Error('Set TELVORA_BIN and TELVORA_SIM_BIN to the built binaries.');
  return { telvora: resolve(telvora), sim: resolve(sim) };
}

// A private folder that the caller removes with removeFolder.
export function freshFolder(prefix) {
  const folder = mkdtempSync(join(tmpdir(), `telvora-${prefix}-`));
  chmodSync(folder, 0o700);
  return folder;
}

export function removeFolder(folder) {
  rmSync(folder, { recursive: true, force: true });
}

function appEnvironment(work, dataDir, simDelayMs, env) {
  return {
    ...process.env,
    TELVORA_POWERSHELL: telvoraBinaries().sim,
    TELVORA_SIM_DELAY_MS: String(simDelayMs),
    TELVORA_SIM_STATE: join(work, 'sim-state'),
    TELVORA_DATA_DIR: dataDir,
    XDG_RUNTIME_DIR: work,
    HOME: work,
    ...env,
  };
}

function readStartLine(child) {
  return new Promise((resolveLine, reject) => {
    let text = '';
    child.stdout.setEncoding('utf8');
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const end = text.indexOf('\n');
      if (end >= 0) resolveLine(text.slice(0, end));
    });
    child.on('exit', (code, signal) =>
      reject(new Error(`telvora app ended (${code ?? signal}) before its address line: ${text}`)),
    );
  });
}

// Starts the app on the given store folder. The app's own runtime and simulator state live in a
// work folder removed by stop(); the store folder belongs to the caller, so that a second app
// can start on it.
export async function startTelvoraApp({ dataDir, simDelayMs = 0, env = {} }) {
  const work = freshFolder('app');
  const child = spawn(telvoraBinaries().telvora, ['app', '--no-window', '--port', '0'], {
    env: appEnvironment(work, dataDir, simDelayMs, env),
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const exited = new Promise((resolveExit) => child.on('exit', resolveExit));
  let line;
  try {
    line = await readStartLine(child);
  } catch (error) {
    removeFolder(work);
    throw error;
  }
  const match = startLine.exec(line);
  if (!match) {
    child.kill('SIGKILL');
    removeFolder(work);
    throw new Error(`Unexpected start line: ${line}`);
  }
  const app = {
    url: match[1],
    port: Number(match[2]),
    token: match[3],
    dataDir,
    invoke: (name, args = {}) => invokeCommand(app, name, args),
    async stop() {
      if (child.exitCode === null && child.signalCode === null) {
        child.kill('SIGTERM');
        const killer = setTimeout(() => child.kill('SIGKILL'), 10_000);
        await exited;
        clearTimeout(killer);
      }
      removeFolder(work);
    },
  };
  return app;
}

// Calls a host command as the page does; resolves with the status and the parsed answer.
export function invokeCommand(app, name, args = {}) {
  return new Promise((resolveCall, reject) => {
    const request = http.request(
      {
        host: '127.0.0.1',
        port: app.port,
        method: 'POST',
        path: `/__telvora/invoke/${name}`,
        agent: false,
        headers: { 'Content-Type': 'application/json', 'X-Telvora-Token': app.token },
      },
      (response) => {
        const chunks = [];
        response.on('data', (chunk) => chunks.push(chunk));
        response.on('end', () => {
          const text = Buffer.concat(chunks).toString();
          let value = text;
          try {
            value = JSON.parse(text);
          } catch {
            // Not JSON: the answer is kept as text for the assertion message.
          }
          resolveCall({ status: response.statusCode, value });
        });
      },
    );
    request.on('error', reject);
    request.end(JSON.stringify(args));
  });
}

// Runs `telvora ARGS` against a store folder and collects what it printed.
export function runTelvoraCommand(args, { dataDir }) {
  const work = freshFolder('cli');
  return new Promise((resolveRun, reject) => {
    const child = spawn(telvoraBinaries().telvora, args, {
      env: appEnvironment(work, dataDir, 0, {}),
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let stdout = '';
    let stderr = '';
    child.stdout.on('data', (chunk) => (stdout += chunk));
    child.stderr.on('data', (chunk) => (stderr += chunk));
    child.on('error', reject);
    child.on('exit', (code) => {
      removeFolder(work);
      resolveRun({ code, stdout, stderr });
    });
  });
}
