// The team store against the user's own: `telvora fleet --json` and one computer's
// `telvora history NAME --json` on 1,000 computers × 30 scans kept in SQLite and in PostgreSQL,
// filled alike in the same run; prints both and their ratio (target: PostgreSQL ≤ 2× SQLite).
// Needs a PostgreSQL login that may create databases: TELVORA_TEST_PG_URL, as ./test.sh's
// private server gives (source tools/postgres/private-server.sh; startPrivatePostgres).
// Usage: node bench/team-store-bench.mjs [release-bin-dir]
import { execFileSync } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { medianCommandMs, storeEnvironment, timed } from './commandTiming.mjs';

const root = resolve(fileURLToPath(import.meta.url), '../..');
const bin = resolve(process.argv[2] ?? join(root, 'build/release/bin'));
const telvora = join(bin, 'telvora');
const suites = process.env.TELVORA_TEST_PG_URL;
if (!suites) {
  console.error('Set TELVORA_TEST_PG_URL to a PostgreSQL login that may create databases.');
  process.exit(2);
}
const computers = 1000;
const scansPerComputer = 30;
const database = `telvora_bench_${process.pid}`;
const team = `${suites.slice(0, suites.lastIndexOf('/'))}/${database}`;

const work = mkdtempSync(join(tmpdir(), 'telvora-team-bench-'));
chmodSync(work, 0o700);
const environment = (store, teamAddress) =>
  storeEnvironment(bin, work, store, { TELVORA_STORE_URL: teamAddress ?? '' });
const medianMs = (args, store, teamAddress, runs = 9) =>
  medianCommandMs(telvora, args, environment(store, teamAddress), runs);
const fill = (store, teamAddress) => {
  mkdirSync(join(work, store), { mode: 0o700 });
  return timed(() =>
    execFileSync(
      join(bin, 'telvora-fleet-store-fill'),
      [join(work, store, 'telvora.db'), join(work, 'base.json'), String(computers), String(scansPerComputer)],
      { env: environment(store, teamAddress) },
    ),
  );
};

execFileSync('psql', [suites, '-qc', `CREATE DATABASE ${database}`]);
try {
  writeFileSync(
    join(work, 'base.json'),
    execFileSync(telvora, ['scan', 'lowdisk-pc', '--json'], { env: environment('base'), stdio: ['ignore', 'pipe', 'ignore'] }),
  );
  const sqliteFill = fill('sqlite');
  const teamFill = fill('team', team);
  const listed = JSON.parse(
    execFileSync(telvora, ['fleet', '--json'], { env: environment('other', team), maxBuffer: 1 << 28 }),
  );
  console.log(
    `stores: ${listed.computers.length} computers × ${scansPerComputer} scans in each ` +
      `(filled in ${(sqliteFill / 1000).toFixed(1)} s on SQLite, ${(teamFill / 1000).toFixed(1)} s on PostgreSQL)`,
  );
  const one = listed.computers[Math.floor(listed.computers.length / 2)].computerName;
  for (const [label, args] of [
    ['telvora fleet --json', ['fleet', '--json']],
    [`telvora history ${one} --json`, ['history', one, '--json']],
  ]) {
    const sqliteMs = medianMs(args, 'sqlite');
    const teamMs = medianMs(args, 'other', team);
    console.log(
      `${label}: SQLite ${sqliteMs.toFixed(0)} ms, PostgreSQL ${teamMs.toFixed(0)} ms, ` +
        `${(teamMs / sqliteMs).toFixed(2)}× (target ≤ 2×)`,
    );
  }
} finally {
  execFileSync('psql', [suites, '-qc', `DROP DATABASE IF EXISTS ${database} WITH (FORCE)`]);
  rmSync(work, { recursive: true, force: true });
}
