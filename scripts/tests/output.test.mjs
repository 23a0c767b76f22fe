import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { loadParser, listScripts, scriptsRoot } from './powershell-grammar.mjs';
import { codeWithoutStringsAndComments, parseScript, readScript } from './script-source.mjs';

const scripts = JSON.parse(readFileSync(join(scriptsRoot, 'tests', 'contract', 'scripts.json'), 'utf8')).scripts;
const entryScripts = scripts.filter((s) => s.kind !== 'helper');

// Constructs that Windows PowerShell 5.1 does not know, with the reason shown on failure.
const newerOnly = [
  [/\?\?=?/, 'null-coalescing operator'],
  [/\?\s?\.\s?[A-Za-z_]|\?\[/, 'null-conditional member access'],
  [/&&|\|\|/, 'pipeline chain operator'],
  [/-Parallel\b/i, 'ForEach-Object -Parallel'],
  [/-AsHashtable\b/i, 'ConvertFrom-Json -AsHashtable'],
  [/-AdditionalChildPath\b/i, 'Join-Path -AdditionalChildPath'],
  [/-SkipCertificateCheck\b/i, 'web cmdlet -SkipCertificateCheck'],
  [/\$PSStyle\b/i, '$PSStyle'],
  [/\bclean\s*\{/i, 'clean block'],
  [/\b(Get-Error|Test-Json|ConvertFrom-Markdown|Get-Uptime|Join-String)\b/i, 'cmdlet added after 5.1'],
  [/\)\s*\?\s*[^\s]/, 'ternary operator'],
];

// Anything that writes text to standard output besides the document writer of TelvoraJson.ps1.
const strayOutput = [
  [/\bWrite-Host\b/i, 'Write-Host'],
  [/\bWrite-Output\b/i, 'Write-Output'],
  [/\bWrite-Information\b/i, 'Write-Information'],
  [/\bOut-Host\b|\bOut-Default\b|\bOut-String\b/i, 'Out-Host/Out-Default/Out-String'],
  [/\b(echo|Format-Table|Format-List)\b/i, 'formatted text'],
  [/\[Console\]::(Write|WriteLine|Out)\b/i, '[Console] output'],
];

function findings(code, patterns) {
  return patterns.filter(([pattern]) => pattern.test(code)).map(([, reason]) => reason);
}

test('no construct newer than Windows PowerShell 5.1 is used', async () => {
  const problems = [];
  for (const path of listScripts()) {
    for (const reason of findings(codeWithoutStringsAndComments(await parseScript(path)), newerOnly)) problems.push(`${path}: ${reason}`);
  }
  assert.deepEqual(problems, []);
});

test('the newer-construct check catches what it is meant to catch', async () => {
  const parser = await loadParser();
  const samples = {
    '$a = $b ?? 1': 'null-coalescing operator',
    'Get-Item x && Get-Item y': 'pipeline chain operator',
    '1..3 | ForEach-Object -Parallel { $_ }': 'ForEach-Object -Parallel',
    '$h = ConvertFrom-Json $t -AsHashtable': 'ConvertFrom-Json -AsHashtable',
    '$n = $o?.Name': 'null-conditional member access',
  };
  for (const [code, reason] of Object.entries(samples)) {
    assert.ok(findings(codeWithoutStringsAndComments(parser.parse(code)), newerOnly).includes(reason), code);
  }
  // Inside strings and comments the same characters are only text.
  assert.deepEqual(findings(codeWithoutStringsAndComments(parser.parse("# a ?? b && c\n$m = 'x || y ?? z'\n")), newerOnly), []);
});

test('nothing but the document reaches standard output', async () => {
  const problems = [];
  for (const path of listScripts()) {
    if (path === 'common/TelvoraJson.ps1') continue;
    for (const reason of findings(codeWithoutStringsAndComments(await parseScript(path)), strayOutput)) problems.push(`${path}: ${reason}`);
  }
  assert.deepEqual(problems, []);
  const writer = readScript('common/TelvoraJson.ps1');
  assert.match(writer, /OpenStandardOutput\(\)/);
  assert.match(writer, /UTF8Encoding\(\$false\)/, 'UTF-8 without a byte order mark');
});

test('every script that runs on its own is strict, quiet and ends with exit code 0', () => {
  for (const { path } of entryScripts) {
    const text = readScript(path);
    assert.match(text, /Set-StrictMode -Version Latest/, path);
    assert.match(text, /\$ErrorActionPreference = 'Stop'/, path);
    // Progress and warning records would otherwise be rendered into the redirected output.
    assert.match(text, /\$ProgressPreference = 'SilentlyContinue'/, path);
    assert.match(text, /\$WarningPreference = 'SilentlyContinue'/, path);
    const collectorStyle = /Publish-TelvoraCollectorResult|Publish-DiagnosticResult/.test(text);
    assert.ok(collectorStyle || /\bexit 0\s*$/.test(text.trimEnd() + '\n'), `${path} ends with exit 0`);
  }
});

test('helpers and documents use JSON deep enough for nested rawData', () => {
  const writer = readScript('common/TelvoraJson.ps1');
  const depth = Number(writer.match(/\$script:TelvoraJsonDepth = (\d+)/)[1]);
  assert.ok(depth >= 8, `depth ${depth}`);
  for (const path of listScripts()) {
    for (const match of readScript(path).matchAll(/ConvertTo-Json\b[^\n]*/g)) {
      const found = match[0].match(/-Depth (\d+|\$\w+)/);
      assert.ok(found, `${path}: ConvertTo-Json without -Depth`);
    }
  }
});
