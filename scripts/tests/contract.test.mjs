import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { listScripts, scriptsRoot } from './powershell-grammar.mjs';
import { codeWithoutStringsAndComments, parseScript, readScript, scriptParameters } from './script-source.mjs';

const contract = (name) => JSON.parse(readFileSync(join(scriptsRoot, 'tests', 'contract', name), 'utf8'));
const scripts = contract('scripts.json').scripts;
const catalog = contract('signal-catalog.json').signals;
const collectors = contract('scan-collectors.json');

const collectorFile = (name) => `collectors/${name}.ps1`;
const signalIdsIn = (text) => new Set([...text.matchAll(/'((?:system|storage|windowsUpdate|security|services|startup|network|memory|cpu|performance|applications|devices|wmi|eventLog|componentStore|servicing|upgrade)\.[A-Za-z.]+)'/g)].map((m) => m[1]));

test('the embedded folders hold exactly the 51 scripts of the runtime table', () => {
  assert.deepEqual(listScripts(), scripts.map((s) => s.path));
  assert.equal(scripts.length, 51);
});

test('every script declares the parameters the launcher passes it', async () => {
  for (const script of scripts) {
    const declared = scriptParameters(await parseScript(script.path));
    const names = declared.map((p) => p.name);
    for (const parameter of script.parameters) {
      assert.ok(names.includes(parameter), `${script.path} lacks -${parameter}`);
    }
    if (script.parameters.includes('DryRun')) {
      assert.deepEqual(declared.find((p) => p.name === 'DryRun').types, ['switch'], `${script.path}: -DryRun must be a switch`);
    }
    for (const parameter of declared) {
      if (parameter.name === 'TargetComputerName' || parameter.name === 'Collector') {
        assert.deepEqual(parameter.types, ['string'], `${script.path}: -${parameter.name} must be a string`);
      }
    }
  }
});

test('each catalog signal is produced by its paired collector and by no other', () => {
  const collectorPaths = scripts.filter((s) => s.path.startsWith('collectors/')).map((s) => s.path);
  const produced = new Map(collectorPaths.map((path) => [path, signalIdsIn(readScript(path))]));
  for (const signal of catalog) {
    const owner = collectorFile(signal.collector);
    const family = signal.id.startsWith('windowsUpdate.service.');
    for (const [path, ids] of produced) {
      const text = readScript(path);
      const has = family ? text.includes("windowsUpdate.service.$") && text.includes(`'${signal.id.split('.').pop()}'`) : ids.has(signal.id);
      if (path === owner) assert.ok(has, `${signal.id} is not produced by ${owner}`);
      else assert.ok(!has, `${signal.id} also appears in ${path}`);
    }
  }
  // No collector invents a signal outside the catalog.
  const known = new Set(catalog.map((s) => s.id));
  for (const [path, ids] of produced) {
    for (const id of ids) assert.ok(known.has(id), `${path} produces unknown signal ${id}`);
  }
});

test('the shared signal table matches the catalog: ids, sources and collectors', () => {
  const text = readScript('common/TelvoraSignal.ps1');
  const rows = [...text.matchAll(/@\{ id = '([^']+)'; source = '([^']+)'; collector = '([^']+)'/g)].map((m) => ({ id: m[1], source: m[2], collector: m[3] }));
  assert.deepEqual(
    rows.map((r) => `${r.id} ${r.source} ${r.collector}`).sort(),
    catalog.map((s) => `${s.id} ${s.source} ${s.collector}`).sort(),
  );
});

test('every rawData field of the catalog appears in the collector that fills it', async () => {
  const missing = [];
  for (const signal of catalog) {
    const code = codeWithoutStringsAndComments(await parseScript(collectorFile(signal.collector)));
    const quoted = readScript(collectorFile(signal.collector));
    for (const field of signal.rawData) {
      for (const name of field.replace(/\[\]/g, '').split('.')) {
        // A field is a hashtable key in code, or a quoted name the collector copies or reads.
        const asKey = new RegExp(`(^|[\\s{;(,.])${name}\\s*=|\\.${name}\\b`).test(code);
        const asName = quoted.includes(`'${name}'`);
        if (!asKey && !asName) missing.push(`${signal.id}: ${field} (${name}) in ${signal.collector}`);
      }
    }
  }
  assert.deepEqual(missing, []);
});

test('the scan runner runs the contract collectors in order and writes the progress line format', () => {
  const runner = readScript('runners/run-scan.ps1');
  const list = runner.match(/\$ScanCollectors = @\(([\s\S]*?)\)/)[1];
  const names = [...list.matchAll(/'([^']+)'/g)].map((m) => m[1]);
  assert.deepEqual(names, collectors.collectors.map((c) => c.name));
  assert.equal(new Set(names).size, 23);
  for (const name of names) assert.ok(listScripts().includes(collectorFile(name)), name);

  const { prefix, pattern } = contract('progress.json').scanProgressLine;
  assert.ok(runner.includes(`$ProgressPrefix = '${prefix}'`));
  const format = runner.match(/Write-TelvoraErrorLine -Text \('([^']+)' -f \$ProgressPrefix, \$Index, \$Total, \$Collector\)/);
  assert.ok(format, 'progress line is written with prefix, index, total and collector');
  // Render the runner's own format string the way -f does and read it back as the host does.
  names.forEach((name, i) => {
    const line = format[1].replace('{0}', prefix).replace('{1}', String(i + 1)).replace('{2}', String(names.length)).replace('{3}', name);
    const match = line.match(new RegExp(pattern));
    assert.ok(match, line);
    assert.deepEqual([Number(match[1]), Number(match[2]), match[3]], [i + 1, 23, name]);
  });
  assert.match(runner, new RegExp(`\\$CollectorTimeoutSeconds = ${collectors.collectorTimeoutSeconds}\\b`));
});

test('devices.problemDevices comes before devices.hardwareReliability in a payload', () => {
  const order = collectors.collectors.flatMap((c) => c.signals);
  assert.ok(order.indexOf('devices.problemDevices') < order.indexOf('devices.hardwareReliability'));
  const firstOfSource = (source) => order.find((id) => catalog.find((s) => s.id === id).source === source);
  assert.equal(firstOfSource('storage'), 'storage.systemDrive.freeSpace');
  assert.equal(firstOfSource('security'), 'security.defender.status');
  assert.equal(firstOfSource('devices'), 'devices.problemDevices');
  assert.equal(firstOfSource('network'), 'network.basicConnectivity');
  assert.equal(order.length, 28);
  assert.equal(new Set(order).size, 28);
  for (const signal of catalog.filter((s) => !s.onDemand)) {
    assert.ok(collectors.collectors.find((c) => c.name === signal.collector).signals.includes(signal.id), signal.id);
  }
});

test('the single-collector runner maps each deep analysis to its signal id', () => {
  const runner = readScript('runners/run-single-collector.ps1');
  for (const { name, signal } of collectors.singleCollectors) {
    assert.match(runner, new RegExp(`'${name}'\\s*=\\s*'${signal.replace(/\./g, '\\.')}'`));
  }
});

test('each remediation script reports for its own remediation id', () => {
  for (const script of scripts.filter((s) => s.kind === 'remediation')) {
    const text = readScript(script.path);
    const ids = [...text.matchAll(/-RemediationId '([^']+)'/g)].map((m) => m[1]);
    assert.deepEqual(ids, [script.remediationId], script.path);
    assert.match(text, /'preview_ready'/, `${script.path} has a preview result`);
    assert.match(text, /Test-TelvoraRemediationPreconditions/, `${script.path} checks target and elevation`);
  }
});
