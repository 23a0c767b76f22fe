import { test } from 'node:test';
import assert from 'node:assert/strict';
import { firstSyntaxError, listScripts, loadParser } from './powershell-grammar.mjs';
import { parseScript } from './script-source.mjs';

test('every embedded script parses with the PowerShell grammar', async () => {
  const scripts = listScripts();
  assert.ok(scripts.length > 0);
  const failures = [];
  for (const path of scripts) {
    const error = firstSyntaxError(await parseScript(path));
    if (error) failures.push(`${path}:${error}`);
  }
  assert.deepEqual(failures, []);
});

test('the grammar check rejects broken scripts', async () => {
  const parser = await loadParser();
  const broken = [
    'if ($x { Write-Output 1 }',
    'function Get-Thing { param([string]$Name) ',
    '$value = @{ a = 1',
    '$x = $a ? 1 : 2',
  ];
  for (const text of broken) {
    assert.notEqual(firstSyntaxError(parser.parse(text)), null, text);
  }
  assert.equal(firstSyntaxError(parser.parse('param([string]$Name = "x")\n$y = @{ a = @(1, 2) }\n')), null);
});
