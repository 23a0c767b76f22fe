// Figures of the application shell, measured on a real `telvora app --no-window` process:
// start to first page served, command round trip with 50 concurrent pollers, idle memory.
// Usage: node shell-bench.mjs TELVORA TELVORA_SIM
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, chmodSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import http from "node:http";

const [telvora, sim] = process.argv.slice(2);
if (!telvora || !sim) {
  console.error("usage: node shell-bench.mjs TELVORA TELVORA_SIM");
  process.exit(2);
}
const work = mkdtempSync(join(tmpdir(), "telvora-shell-bench-"));
chmodSync(work, 0o700);
const agent = new http.Agent({ keepAlive: true, maxSockets: 64 });

function request(port, method, path, headers = {}, body) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: "127.0.0.1", port, method, path, agent, headers }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, body: Buffer.concat(chunks).toString() }));
    });
    req.on("error", reject);
    req.end(body);
  });
}

function startApp() {
  const started = process.hrtime.bigint();
  const child = spawn(telvora, ["app", "--no-window", "--port", "0"], {
    env: { ...process.env, TELVORA_POWERSHELL: sim, TELVORA_SIM_STATE: join(work, "sim"),
           XDG_RUNTIME_DIR: work, HOME: work, TELVORA_DATA_DIR: join(work, "data") },
    stdio: ["ignore", "pipe", "inherit"],
  });
  return new Promise((resolve, reject) => {
    let text = "";
    child.stdout.on("data", async (chunk) => {
      text += chunk;
      if (!text.includes("\n")) return;
      const match = /:(\d+)\/#token=([0-9a-f]+)/.exec(text);
      if (!match) return reject(new Error(`unexpected start line: ${text}`));
      const port = Number(match[1]);
      const page = await request(port, "GET", "/", { "Accept-Encoding": "br" });
      if (page.status !== 200) return reject(new Error(`first page answered ${page.status}`));
      const firstPageMs = Number(process.hrtime.bigint() - started) / 1e6;
      resolve({ child, port, token: match[2], firstPageMs });
    });
    child.on("exit", () => reject(new Error("telvora app ended early")));
  });
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

function residentKiB(pid) {
  const status = readFileSync(`/proc/${pid}/status`, "utf8");
  return Number(/VmRSS:\s+(\d+)/.exec(status)[1]);
}

const starts = [];
for (let i = 0; i < 5; i++) {
  const app = await startApp();
  starts.push(app.firstPageMs);
  app.child.kill("SIGTERM");
  await new Promise((r) => app.child.on("exit", r));
}
starts.sort((a, b) => a - b);

const app = await startApp();
await new Promise((r) => setTimeout(r, 1000));
const idleKiB = residentKiB(app.child.pid);

const headers = { "X-Telvora-Token": app.token, "Content-Type": "application/json" };
const jobId = JSON.parse(
  (await request(app.port, "POST", "/__telvora/invoke/start_telvora_scan", headers, "{}")).body);
const latencies = [];
const pollers = Array.from({ length: 50 }, async () => {
  for (let i = 0; i < 40; i++) {
    const t0 = process.hrtime.bigint();
    const res = await request(app.port, "POST", "/__telvora/invoke/get_telvora_scan_job", headers,
                              JSON.stringify({ jobId }));
    latencies.push(Number(process.hrtime.bigint() - t0) / 1e6);
    if (res.status !== 200) throw new Error(`poll answered ${res.status}: ${res.body}`);
  }
});
await Promise.all(pollers);
latencies.sort((a, b) => a - b);
const busyKiB = residentKiB(app.child.pid);
app.child.kill("SIGTERM");
await new Promise((r) => app.child.on("exit", r));
agent.destroy();
rmSync(work, { recursive: true, force: true });

const ms = (v) => `${v.toFixed(2)} ms`;
console.log(`start to first page served (median of 5): ${ms(percentile(starts, 50))}`);
console.log(`command round trip, 50 pollers x 40 polls during a scan: p50 ${ms(
  percentile(latencies, 50))}, p99 ${ms(percentile(latencies, 99))}`);
console.log(`resident memory: idle ${(idleKiB / 1024).toFixed(1)} MiB, after the polls ${(
  busyKiB / 1024).toFixed(1)} MiB`);
