// telvora.exe under Wine, used from the Linux side as the page uses it: the address line, the
// token, a scan and a repair run by telvora-sim.exe standing in for Windows PowerShell, and
// Ctrl+C ending the app with its runtime directory removed.
// Usage: node shell-under-wine.test.mjs WINE64 BIN-DIR   (WINEPREFIX set by the caller)
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { mkdtempSync, mkdirSync, rmSync, readdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import http from "node:http";

const [wine, binDir] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), "telvora-wine-shell-"));
after(() => rmSync(work, { recursive: true, force: true }));
// Wine shows the Linux root as drive Z:.
const windowsPath = (path) => `Z:${path.replaceAll("/", "\\")}`;
// A temporary folder inside a profile named outside ASCII, as C:\Users\Zoé Ünal\AppData\Local\Temp:
// the runtime directory, the scripts' paths and the progress files all live below it.
const temp = join(work, "Zoé Ünal", "Temp");
mkdirSync(temp, { recursive: true });
// Wine takes TEMP from the user's registry, not from the Linux environment; the Linux side
// speaks UTF-8 to it.
const wineEnvironment = {
  ...process.env,
  WINEDEBUG: "-all",
  LC_ALL: "C.UTF-8",
};
for (const name of ["TEMP", "TMP"]) {
  const set = spawnSync(
    wine,
    [
      "reg",
      "add",
      "HKCU\\Environment",
      "/v",
      name,
      "/t",
      "REG_SZ",
      "/d",
      windowsPath(temp),
      "/f",
    ],
    { env: wineEnvironment, stdio: "ignore" },
  );
  assert.equal(set.status, 0, `setting ${name} in the Wine prefix`);
}

// The simulator stands in for PowerShell, with its state and the store in folders of their own.
const simulatedEnvironment = (name, delayMs) => ({
  ...wineEnvironment,
  TELVORA_POWERSHELL: windowsPath(join(binDir, "telvora-sim.exe")),
  TELVORA_SIM_DELAY_MS: String(delayMs),
  TELVORA_SIM_STATE: windowsPath(join(work, name, "sim-state")),
  TELVORA_DATA_DIR: windowsPath(join(work, name, "data")),
});

function startApp() {
  const child = spawn(
    wine,
    [join(binDir, "telvora.exe"), "app", "--no-window", "--port", "0"],
    {
      env: simulatedEnvironment("app", 20),
      stdio: ["ignore", "pipe", "inherit"],
    },
  );
  const exited = new Promise((resolve) =>
    child.on("exit", (code, signal) => resolve({ code, signal })),
  );
  const line = new Promise((resolve, reject) => {
    let text = "";
    child.stdout.on("data", (chunk) => {
      text += chunk;
      if (text.includes("\n")) resolve(text.split(/\r?\n/)[0]);
    });
    child.on("exit", () =>
      reject(new Error("telvora.exe ended before its address line")),
    );
  });
  return { child, exited, line };
}

function request(app, method, path, { headers = {}, body } = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request(
      {
        host: "127.0.0.1",
        port: app.port,
        method,
        path,
        agent: false,
        headers,
      },
      (res) => {
        const chunks = [];
        res.on("data", (c) => chunks.push(c));
        res.on("end", () =>
          resolve({
            status: res.statusCode,
            body: Buffer.concat(chunks).toString(),
          }),
        );
      },
    );
    req.on("error", reject);
    req.end(body);
  });
}

async function invoke(app, name, args = {}, token = app.token) {
  const res = await request(app, "POST", `/__telvora/invoke/${name}`, {
    headers: { "Content-Type": "application/json", "X-Telvora-Token": token },
    body: JSON.stringify(args),
  });
  return {
    status: res.status,
    value: res.body ? JSON.parse(res.body) : undefined,
  };
}

async function pollUntilEnded(app, command, jobId, seen) {
  for (let tries = 0; tries < 1200; ++tries) {
    const { status, value } = await invoke(app, command, { jobId });
    assert.equal(status, 200);
    seen.push(value);
    if (value.state === "completed" || value.state === "failed") return value;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`${command} never ended`);
}

const app = startApp();
after(() => app.child.kill("SIGKILL"));
const match =
  /^Telvora Vuze is running at (http:\/\/127\.0\.0\.1:(\d+)\/#token=([0-9a-f]{32}))$/.exec(
    await app.line,
  );
assert.ok(match, "the address line");
app.port = Number(match[2]);
app.token = match[3];

test("the page and the commands answer from the Linux side, with the token only", async () => {
  const page = await request(app, "GET", "/");
  assert.equal(page.status, 200);
  assert.match(page.body, /Telvora Vuze/);
  assert.equal(
    (await invoke(app, "get_app_version", {}, "0".repeat(32))).status,
    401,
  );
  const version = await invoke(app, "get_app_version");
  assert.equal(version.status, 200);
});

test("a scan job runs the simulated PowerShell to the end, with progress on the way", async () => {
  const started = await invoke(app, "start_telvora_scan", {
    targetComputerName: null,
  });
  assert.equal(started.status, 200);
  const seen = [];
  const ended = await pollUntilEnded(
    app,
    "get_telvora_scan_job",
    started.value,
    seen,
  );
  assert.equal(ended.state, "completed", JSON.stringify(ended));
  assert.ok(
    seen.some((status) => status.currentCollector),
    "per-collector progress",
  );
  const result = await invoke(app, "get_telvora_scan_result", {
    jobId: started.value,
  });
  assert.equal(JSON.parse(result.value).simulated, true);
});

test("a repair job reads its progress file to the end", async () => {
  const started = await invoke(app, "start_remediation_job", {
    remediationId: "componentStore.restoreHealth",
    dryRun: false,
    confirmed: true,
    targetComputerName: "localhost",
  });
  assert.equal(started.status, 200, JSON.stringify(started.value));
  const seen = [];
  const ended = await pollUntilEnded(
    app,
    "get_remediation_job",
    started.value,
    seen,
  );
  assert.equal(ended.state, "completed", JSON.stringify(ended));
  const percents = seen
    .map((status) => status.percent)
    .filter((p) => typeof p === "number");
  assert.ok(
    percents.some((p) => p > 0 && p < 100),
    `progress between 0 and 100: ${percents}`,
  );
});

test("Ctrl+C ends the app and removes its runtime directory", async () => {
  const runtimeDirs = () =>
    readdirSync(temp).filter((name) => /^TelvoraVuze-runtime-\d+$/.test(name));
  assert.equal(
    runtimeDirs().length,
    1,
    "the runtime directory exists while the app runs",
  );
  app.child.kill("SIGINT");
  const ended = await app.exited;
  assert.equal(ended.code, 0, JSON.stringify(ended));
  assert.deepEqual(runtimeDirs(), []);
});

test("telvora fleet scan scans several simulated computers at once and stores each", () => {
  const env = simulatedEnvironment("fleet", 0);
  const run = (args) =>
    spawnSync(wine, [join(binDir, "telvora.exe"), ...args], {
      env,
      encoding: "utf8",
    });
  const scan = run([
    "fleet",
    "scan",
    "healthy-pc",
    "servicing-pc",
    "offline-pc",
    "--parallel",
    "2",
    "--json",
  ]);
  assert.equal(scan.status, 3, scan.stderr);
  const outcome = JSON.parse(scan.stdout);
  assert.deepEqual(outcome.summary, {
    usable: 2,
    unavailable: 1,
    failed: 0,
    stopped: 0,
    refused: 0,
  });
  assert.deepEqual(
    outcome.targets.map((target) => target.name),
    ["servicing-pc", "healthy-pc", "offline-pc"],
  );
  const fleet = run(["fleet", "--json"]);
  assert.equal(fleet.status, 0, fleet.stderr);
  assert.equal(JSON.parse(fleet.stdout).computers.length, 3);
});

test("telvora scan writes its French explanation as UTF-8", () => {
  const scan = spawnSync(
    wine,
    [join(binDir, "telvora.exe"), "scan", "--lang", "fr"],
    {
      env: simulatedEnvironment("cli", 0),
      encoding: "utf8",
    },
  );
  assert.equal(scan.status, 0, scan.stderr);
  assert.ok(!scan.stdout.includes("\uFFFD"), "no byte outside UTF-8");
  assert.match(scan.stdout, /é/);
  assert.match(scan.stdout, /[·—’]/);
});
