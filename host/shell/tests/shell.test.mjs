// The application as a user starts it: a real `telvora app --no-window` process over HTTP.
// Usage: node shell.test.mjs TELVORA TELVORA_SIM
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, existsSync, rmSync, chmodSync, writeFileSync, readFileSync, readdirSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import http from "node:http";
import net from "node:net";
import zlib from "node:zlib";

const [telvora, sim] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), "telvora-shell-test-"));
chmodSync(work, 0o700);
after(() => rmSync(work, { recursive: true, force: true }));

const commands = [
  "start_telvora_scan", "get_telvora_scan_job", "get_telvora_scan_result", "start_remediation_job",
  "get_remediation_job", "get_remediation_result", "find_active_remediation_job",
  "list_telvora_reports", "open_telvora_report", "open_telvora_reports_folder",
  "save_telvora_report", "save_telvora_pdf_report", "get_installed_applications",
  "get_services_inventory", "get_drivers_inventory", "run_component_store_deep_scan",
  "run_system_file_integrity_scan", "save_scan", "load_latest_scan", "list_scan_history",
  "list_history_computers", "get_ui_settings", "set_ui_setting", "record_report",
  "read_reports_registry", "list_reports_library", "list_remediation_sessions", "save_remediation_session",
  "get_app_version",
];
const withoutArguments = ["list_telvora_reports", "open_telvora_reports_folder", "list_history_computers",
                          "get_ui_settings", "read_reports_registry", "list_reports_library",
                          "get_app_version"];

async function startApp(extra = [], { window = false, env = {} } = {}) {
  const child = spawn(telvora, ["app", ...(window ? [] : ["--no-window"]), "--port", "0", ...extra], {
    env: {
      ...process.env, TELVORA_POWERSHELL: sim, TELVORA_SIM_DELAY_MS: "0",
      TELVORA_SIM_STATE: join(work, "sim-state"), XDG_RUNTIME_DIR: work, HOME: work,
      TELVORA_DATA_DIR: join(work, "data"), ...env,
    },
    stdio: ["ignore", "pipe", "inherit"],
  });
  const exited = new Promise((resolve) => child.on("exit", (code, signal) => resolve({ code, signal })));
  const line = await new Promise((resolve, reject) => {
    let text = "";
    child.stdout.on("data", (chunk) => {
      text += chunk;
      if (text.includes("\n")) resolve(text.split("\n")[0]);
    });
    child.on("exit", () => reject(new Error("telvora app ended before its address line")));
  });
  const match = /^Telvora Vuze is running at (http:\/\/127\.0\.0\.1:(\d+)\/#token=([0-9a-f]{32}))$/.exec(line);
  assert.ok(match, `unexpected start line: ${line}`);
  return { child, exited, url: match[1], port: Number(match[2]), token: match[3],
           runtimeDir: join(work, `TelvoraVuze-runtime-${child.pid}`) };
}

function request(app, method, path, { headers = {}, body } = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: "127.0.0.1", port: app.port, method, path, agent: false,
                               headers: { "Content-Type": "application/json", ...headers } }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on("error", reject);
    req.end(body);
  });
}

async function invoke(app, name, args = {}, headers = { "X-Telvora-Token": app.token }) {
  const res = await request(app, "POST", `/__telvora/invoke/${name}`, { headers, body: JSON.stringify(args) });
  return { status: res.status, value: res.body.length ? JSON.parse(res.body.toString()) : undefined };
}

// Collects the events of one stream until `until` says it has seen enough.
function listen(app, until, { pause = false } = {}) {
  let req;
  const events = [];
  const done = new Promise((resolve, reject) => {
    req = http.get({ host: "127.0.0.1", port: app.port, agent: false,
                     path: `/__telvora/events?token=${app.token}` }, (res) => {
      if (res.statusCode !== 200) return reject(new Error(`event stream answered ${res.statusCode}`));
      if (pause) return resolve(res.pause());
      let buffer = "";
      res.setEncoding("utf8");
      res.on("data", (chunk) => {
        buffer += chunk;
        let end;
        while ((end = buffer.indexOf("\n\n")) >= 0) {
          const frame = buffer.slice(0, end);
          buffer = buffer.slice(end + 2);
          const name = /^event: (.*)$/m.exec(frame)?.[1];
          const data = /^data: (.*)$/m.exec(frame)?.[1];
          if (name) events.push({ name, payload: JSON.parse(data) });
          if (until(events)) { resolve(events); req.destroy(); }
        }
      });
    });
    req.on("error", () => {});
  });
  return { done, close: () => req.destroy(), connected: new Promise((r) => req.on("response", r)) };
}

async function pollUntilEnded(app, jobId) {
  for (;;) {
    const { status, value } = await invoke(app, "get_telvora_scan_job", { jobId });
    assert.equal(status, 200);
    if (value.state === "completed" || value.state === "failed") return value;
    await new Promise((r) => setTimeout(r, 50));
  }
}

const app = await startApp();
after(() => app.child.kill("SIGKILL"));

test("assets are served compressed or plain, under every entry page, with a strict policy", async () => {
  const packed = await request(app, "GET", "/", { headers: { "Accept-Encoding": "gzip, br" } });
  assert.equal(packed.status, 200);
  assert.equal(packed.headers["content-encoding"], "br");
  assert.match(packed.headers["content-type"], /^text\/html/);
  assert.match(packed.headers["content-security-policy"], /default-src 'self'/);
  const html = zlib.brotliDecompressSync(packed.body).toString();
  assert.match(html, /Telvora Vuze/);
  for (const [path, encoding] of [["/index.html", "gzip"], ["/dashboard/index.html", ""],
                                  ["/diagnostics/index.html", "br;q=0"]]) {
    const plain = await request(app, "GET", path, { headers: { "Accept-Encoding": encoding } });
    assert.equal(plain.status, 200, path);
    assert.equal(plain.headers["content-encoding"], undefined, path);
    assert.equal(plain.body.toString(), html, path);
  }
  const script = await request(app, "GET", "/theme-start.js");
  assert.match(script.headers["content-type"], /^text\/javascript/);
  assert.equal((await request(app, "GET", "/missing.js")).status, 404);
});

test("entry pages carry the stored theme from their first byte and are never cached", async () => {
  const themeOf = async (path, encoding) => {
    const res = await request(app, "GET", path, { headers: { "Accept-Encoding": encoding } });
    assert.equal(res.status, 200, path);
    assert.equal(res.headers["cache-control"], "no-store", path);
    const html = res.headers["content-encoding"] === "br" ? zlib.brotliDecompressSync(res.body) : res.body;
    return /<html[^>]*? data-theme="(\w+)" data-theme-preference="(\w+)"/.exec(html.toString())?.slice(1);
  };
  for (const [stored, expected] of [["dark", ["dark", "dark"]], ["system", ["light", "system"]],
                                    ["sepia", ["light", "light"]], ["light", ["light", "light"]]]) {
    assert.equal((await invoke(app, "set_ui_setting", { key: "telvora.theme", value: stored })).status, 200);
    for (const [path, encoding] of [["/", "br"], ["/dashboard/index.html", ""], ["/diagnostics/", "gzip, br"]])
      assert.deepEqual(await themeOf(path, encoding), expected, `${stored} at ${path}`);
  }
  const script = await request(app, "GET", "/theme-start.js");
  assert.equal(script.headers["cache-control"], "no-cache");
  assert.deepEqual((await invoke(app, "get_ui_settings")).value, { theme: "light", locale: null });
  assert.ok(existsSync(join(work, "data", "telvora.db")), "the store is in the folder the test chose");
});

test("every command needs the session token and runs nothing without it", async () => {
  for (const name of commands) {
    for (const headers of [{}, { "X-Telvora-Token": "0".repeat(32) }, { "X-Telvora-Token": app.token.slice(1) }]) {
      const { status } = await invoke(app, name, { targetComputerName: "localhost" }, headers);
      assert.equal(status, 401, `${name} with ${JSON.stringify(headers)}`);
    }
  }
  assert.equal(existsSync(app.runtimeDir), false, "a refused scan start must not prepare the runtime");
  const events = await request(app, "GET", "/__telvora/events?token=wrong");
  assert.equal(events.status, 401);
  const inQuery = await request(app, "POST", `/__telvora/invoke/list_telvora_reports?token=${app.token}`);
  assert.equal(inQuery.status, 401, "commands take the token from their header only");
});

// Writes the head of a request by hand and returns the status line of the answer.
function statusOfRawRequest(app, head) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(app.port, "127.0.0.1", () => socket.write(head));
    let text = "";
    socket.on("data", (chunk) => {
      text += chunk;
      if (text.includes("\r\n")) { resolve(text.split("\r\n")[0]); socket.destroy(); }
    });
    socket.on("error", reject);
  });
}

test("announced bodies are not read without the token, nor beyond the size limit", async () => {
  const host = `Host: 127.0.0.1:${app.port}\r\n`;
  // The bodies are announced but never sent: an answer proves nothing waited for them.
  assert.match(await statusOfRawRequest(app,
    `POST /__telvora/invoke/save_telvora_report HTTP/1.1\r\n${host}Content-Length: 1000000000\r\n\r\n`),
    / 401 /);
  assert.match(await statusOfRawRequest(app,
    `POST /__telvora/invoke/save_telvora_report HTTP/1.1\r\n${host}X-Telvora-Token: ${app.token}\r\n` +
    `Content-Length: 1000000000\r\n\r\n`),
    / 413 /);
});

test("with the token every command reaches its body; argument errors and unknown names are reported", async () => {
  // Mistyped arguments stop each command at its argument check, so nothing runs.
  for (const name of commands.filter((n) => !withoutArguments.includes(n))) {
    const { status, value } = await invoke(app, name, { targetComputerName: 5, jobId: 5, path: 5, fileName: 5,
                                                        remediationId: 5, result: 5, computerName: 5, key: 5 });
    assert.equal(status, 400, name);
    assert.equal(typeof value, "string", name);
  }
  const listed = await invoke(app, "list_telvora_reports");
  assert.equal(listed.status, 200);
  assert.ok(Array.isArray(listed.value));
  // Answers go out plain even to a client that takes Brotli: compressing large scans on the
  // fly cost seconds.
  const plain = await request(app, "POST", "/__telvora/invoke/list_telvora_reports",
                              { headers: { "X-Telvora-Token": app.token, "Accept-Encoding": "br, gzip" } });
  assert.equal(plain.status, 200);
  assert.equal(plain.headers["content-encoding"], undefined);
  assert.deepEqual(await invoke(app, "get_telvora_scan_job", { jobId: "scan-404" }),
                   { status: 400, value: "Unknown scan job: scan-404" });
  const unknown = await invoke(app, "format_disk");
  assert.equal(unknown.status, 404);
  assert.match(unknown.value, /format_disk/);
  const res = await request(app, "POST", "/__telvora/invoke/get_telvora_scan_job",
                            { headers: { "X-Telvora-Token": app.token }, body: "[1," });
  assert.equal(res.status, 400);
});

test("a foreign Host or Origin is refused even with the token", async () => {
  const cases = [
    [{ Host: `evil.example:${app.port}` }, 403],
    [{ Host: `127.0.0.1:${app.port + 1}` }, 403],
    [{ Origin: "http://evil.example" }, 403],
    [{ Origin: "null" }, 403],
    [{ Origin: `http://127.0.0.1:${app.port}` }, 200],
  ];
  for (const [headers, expected] of cases) {
    const res = await request(app, "POST", "/__telvora/invoke/list_telvora_reports",
                              { headers: { "X-Telvora-Token": app.token, ...headers } });
    assert.equal(res.status, expected, JSON.stringify(headers));
  }
  const page = await request(app, "GET", "/", { headers: { Host: "rebound.example" } });
  assert.equal(page.status, 403);
});

test("a scan is driven over HTTP: two listeners get every event, two pollers see it end", async () => {
  let jobId;
  const ended = (events) => events.some((e) => e.payload.jobId === jobId && e.payload.state === "completed");
  const listeners = [listen(app, ended), listen(app, ended)];
  const stalled = listen(app, () => false, { pause: true });
  await Promise.all([...listeners.map((l) => l.connected), stalled.connected]);

  const started = await invoke(app, "start_telvora_scan", { targetComputerName: null });
  assert.equal(started.status, 200);
  jobId = started.value;
  const [first, second] = await Promise.all([pollUntilEnded(app, jobId), pollUntilEnded(app, jobId)]);
  assert.equal(first.state, "completed");
  assert.deepEqual(second, first);

  const [a, b] = await Promise.all(listeners.map((l) => l.done));
  const ofJob = (events) => events.filter((e) => e.payload.jobId === jobId);
  assert.deepEqual(ofJob(a), ofJob(b));
  assert.ok(ofJob(a).every((e) => e.name === "telvora://scan-job"));
  assert.ok(ofJob(a).some((e) => e.payload.currentCollector), "per-collector progress events");
  stalled.close();

  const result = await invoke(app, "get_telvora_scan_result", { jobId });
  assert.equal(result.status, 200);
  assert.equal(JSON.parse(result.value).simulated, true);
  assert.ok(existsSync(app.runtimeDir));
});

test("SIGTERM ends the app and removes its runtime directory", async () => {
  assert.ok(existsSync(app.runtimeDir));
  app.child.kill("SIGTERM");
  assert.deepEqual(await app.exited, { code: 0, signal: null });
  assert.equal(existsSync(app.runtimeDir), false);
});

test("with --idle-exit the app ends once the last page has left, removing its runtime directory", async () => {
  const idle = await startApp(["--idle-exit", "1"]);
  try {
    const page = listen(idle, () => false);
    await page.connected;
    const jobId = (await invoke(idle, "start_telvora_scan", {})).value;
    assert.equal((await pollUntilEnded(idle, jobId)).state, "completed");
    assert.ok(existsSync(idle.runtimeDir));
    // Still connected: no exit while a page listens.
    await new Promise((r) => setTimeout(r, 1500));
    assert.equal(idle.child.exitCode, null);
    page.close();
    assert.deepEqual(await idle.exited, { code: 0, signal: null });
    assert.equal(existsSync(idle.runtimeDir), false);
  } finally {
    idle.child.kill("SIGKILL");
  }
});

function findChromium() {
  for (const name of ["chromium", "chromium-browser", "google-chrome", "google-chrome-stable"]) {
    for (const dir of (process.env.PATH ?? "").split(":")) {
      if (dir && existsSync(join(dir, name))) return join(dir, name);
    }
  }
  return null;
}

test("a real browser opens the page, which connects with the token from its address", { timeout: 120000 }, async () => {
  const chromium = findChromium();
  assert.ok(chromium, "Chromium must be installed (./test.sh installs it)");
  // The page's script logs once its event stream, opened with the token from the address, is
  // connected; the browser stays up (remote debugging) until the test closes it. The app then
  // idles out: its idle clock starts only once a page has connected and left.
  const app = await startApp(["--idle-exit", "1"]);
  let browser;
  try {
    browser = spawn(chromium, ["--headless=new", "--no-sandbox", "--disable-gpu",
                                     "--disable-dev-shm-usage", "--enable-logging=stderr", "--v=0",
                                     "--remote-debugging-port=0",
                                     `--user-data-dir=${join(work, "browser-profile")}`, app.url],
                          { stdio: ["ignore", "ignore", "pipe"] });
    const browserEnded = new Promise((resolve) => browser.on("exit", resolve));
    await new Promise((resolve, reject) => {
      let log = "";
      browser.stderr.on("data", (chunk) => {
        log += chunk;
        if (log.includes('"Connected to the host."')) resolve();
      });
      browser.on("exit", () => reject(new Error(`the browser ended before the page connected:\n${log}`)));
    });
    assert.equal(app.child.exitCode, null, "no idle exit while the page is connected");
    browser.kill("SIGTERM");
    await browserEnded;
    assert.deepEqual(await app.exited, { code: 0, signal: null });
  } finally {
    browser?.kill("SIGKILL");
    app.child.kill("SIGKILL");
  }
});

test("the app opens its window on a launch page, keeps the token off the browser's command line and ends with its window", { timeout: 120000 }, async () => {
  const chromium = findChromium();
  assert.ok(chromium, "Chromium must be installed (./test.sh installs it)");
  // The window is headless Chromium behind a wrapper that records what the app asked for.
  const dir = mkdtempSync(join(work, "window-"));
  const wrapper = join(dir, "browser");
  writeFileSync(wrapper, `#!/bin/sh
printf '%s\\n' "$@" > '${dir}/arguments'
echo $$ > '${dir}/pid'
exec '${chromium}' --headless=new --no-sandbox --disable-gpu --disable-dev-shm-usage \\
  --enable-logging=stderr --v=0 --remote-debugging-port=0 "$@" 2> '${dir}/log'
`, { mode: 0o700 });
  const app = await startApp([], { window: true, env: { TELVORA_APP_BROWSER: wrapper } });
  try {
    for (let waited = 0; !(existsSync(join(dir, "log")) &&
         readFileSync(join(dir, "log"), "utf8").includes('"Connected to the host."')); waited += 100) {
      assert.ok(waited < 60000, "the page in the window never connected");
      await new Promise((r) => setTimeout(r, 100));
    }
    const args = readFileSync(join(dir, "arguments"), "utf8").split("\n");
    assert.ok(args.some((a) => /^--app=file:\/\/.*telvora-launch\.html$/.test(a)), args.join(" "));
    assert.ok(args.includes("--window-size=1600,1000"));
    assert.ok(!args.join(" ").includes(app.token), "the token is not on the browser's command line");
    const profiles = () => readdirSync(work).filter((name) => name.startsWith(`TelvoraVuze-window-${app.child.pid}`));
    assert.equal(profiles().length, 1);
    assert.equal(app.child.exitCode, null);
    // Closing the window ends the app, which removes the window's profile.
    process.kill(Number(readFileSync(join(dir, "pid"), "utf8")), "SIGTERM");
    assert.deepEqual(await app.exited, { code: 0, signal: null });
    assert.equal(profiles().length, 0);
  } finally {
    app.child.kill("SIGKILL");
  }
});
