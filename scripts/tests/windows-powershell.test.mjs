import { test } from 'node:test';
import assert from 'node:assert/strict';
import { loadParser, listScripts } from './powershell-grammar.mjs';
import { parseScript } from './script-source.mjs';
import { windowsPowerShellFindings } from './windows-powershell-rules.mjs';

test('every script runs the same under Windows PowerShell 5.1', async () => {
  const problems = [];
  for (const path of listScripts()) {
    for (const finding of windowsPowerShellFindings(await parseScript(path), path)) problems.push(`${path}:${finding}`);
  }
  assert.deepEqual(problems, []);
});

// One sample per rule, with a word of the finding it must produce.
const caught = [
  ['Get-Error -Newest 1', /not a Windows PowerShell 5.1 command/],
  ['$t = Get-Uptime', /Get-Uptime is not/],
  ['Start-ThreadJob { 1 }', /Start-ThreadJob is not/],
  ['Remove-Alias -Name x', /Remove-Alias is not/],
  ['Test-Json -Json $t', /Test-Json is not/],
  ['1..3 | ForEach-Object -Parallel { $_ }', /ForEach-Object -Parallel/],
  ['1..3 | % -Parallel { $_ } -Thrott 2', /ForEach-Object -ThrottleLimit/],
  ['$h = ConvertFrom-Json -InputObject $t -AsHashtable', /ConvertFrom-Json -AsHashtable/],
  ['$h = ConvertFrom-Json -InputObject $t -Depth 20', /ConvertFrom-Json -Depth/],
  ['ConvertTo-Json -InputObject $v -Depth 16 -EnumsAsStrings', /ConvertTo-Json -EnumsAsStrings/],
  ['ConvertTo-Json -InputObject $v -Depth 16 -AsArray', /ConvertTo-Json -AsArray/],
  ['Join-Path $a b c -AdditionalChildPath d', /Join-Path -AdditionalChildPath/],
  ['Split-Path -LeafBase $p', /Split-Path -LeafBase/],
  ['Split-Path $p -Extension', /Split-Path -Extension/],
  ['$x | Sort-Object -Top 5', /Sort-Object -Top/],
  ['$b = Get-Content -LiteralPath $p -AsByteStream', /Get-Content -AsByteStream/],
  ['Invoke-RestMethod -Uri $u -SkipHeaderValidation', /Invoke-RestMethod -SkipHeaderValidation/],
  ['Invoke-WebRequest -Uri $u', /UseBasicParsing/],
  ['Test-Connection -TargetName h', /Test-Connection -TargetName/],
  ['$d = Get-Date -AsUTC', /Get-Date -AsUTC/],
  ['if ($IsWindows) { 1 }', /\$IsWindows is not defined/],
  ['$l = $IsLinux', /\$IsLinux is not defined/],
  ['if (-not $IsCoreCLR) { }', /\$IsCoreCLR is not defined/],
  ['$d = [System.Text.Json.JsonSerializer]::Serialize($v)', /System\.Text\.Json.*not a \.NET Framework type/],
  ['$v = [System.Management.Automation.SemanticVersion]"1.0.0"', /SemanticVersion\] is not/],
  ['$r = [IO.Path]::GetRelativePath($a, $b)', /GetRelativePath does not exist/],
  ['$n = [System.Math]::Clamp($v, 0, 1)', /Clamp does not exist/],
  ['$info.ArgumentList.Add($a)', /\.ArgumentList does not exist/],
  ['$parts = $line.Split(": ")', /splits on each character/],
  ['$parts = $line.Split(\'--\', 2)', /splits on each character/],
  ['$m = "ok `u{2713}"', /escapes are plain text/],
  ['$e = "`e[31m"', /escapes are plain text/],
  ['#requires -Version 7.2\n$a = 1', /#requires/],
  ['Set-Content -LiteralPath $p -Value $v', /Set-Content without -Encoding/],
  ['sc $p $v', /sc without -Encoding/],
  ['$v | Out-File -FilePath $p', /Out-File without -Encoding/],
  ['Add-Content -LiteralPath $p -Value $v -Encoding Unicode', /-Encoding Unicode is not/],
  ['Set-Content -LiteralPath $p -Value $v -Encoding utf8NoBOM', /-Encoding utf8NoBOM is not/],
  ['$rows | Export-Csv -LiteralPath $p -NoTypeInformation', /Export-Csv without -Encoding/],
  ['$v | Tee-Object -FilePath $p', /Tee-Object writes its file/],
  ['Get-Date > $p', /redirection > writes UTF-16/],
  ['dism.exe /online 2>> $log', /redirection 2>> writes UTF-16/],
  ['$j = ConvertTo-Json -InputObject $v', /without -Depth/],
  ['$j = ConvertTo-Json -InputObject $v -Depth 3', /-Depth 3 is less than 5/],
  ['$j = ConvertTo-Json -InputObject $v -Depth $depth', /is not a number this file sets/],
  ['$j = $v | ConvertTo-Json -Depth 8', /through -InputObject/],
  ['ConvertFrom-Json -InputObject $t | ForEach-Object { $_.id }', /passes a list as one object/],
  ['Start-Sleep -Seconds 0.5', /whole seconds/],
  ['$n = $t -replace "(\\d+)", { [int]$_.Value + 1 }', /-replace with a script block/],
  ['Start-Process -FilePath $f -Environment @{ A = 1 }', /Start-Process -Environment/],
];

// What 5.1 accepts: nothing of these may be reported.
const accepted = [
  'Set-Content -LiteralPath $p -Value $v -Encoding UTF8',
  "Out-File -FilePath $p -InputObject $v -Encoding 'ascii'",
  'Get-Date > $null; cmd.exe /c ver 2>&1',
  '$depth = 9\n$j = ConvertTo-Json -InputObject $v -Depth $depth -Compress',
  '$x | Select-Object -SkipLast 1 -First 3',
  '$parts = $line.Split(":"); $pair = $entry.Split("=", 2); $t = $s.Split("`t")',
  '$IsWindowsHost = $true; $o = ConvertFrom-Json -InputObject $t; $n = @($o) | ForEach-Object { $_ }',
  'Invoke-WebRequest -Uri $u -UseBasicParsing',
  '# ConvertTo-Json without depth, $IsWindows in a comment\n$m = "Get-Uptime > file"',
  'Start-Sleep -Seconds 1; Start-Sleep -Milliseconds 250',
  '$name = Split-Path -Leaf $folder',
  '$IsLinux = $false',
  '$n = $t -replace "a", "b"; $m = $t -creplace \'(x)\', \'$1\'',
];

test('each Windows PowerShell 5.1 rule catches its sample and spares what 5.1 accepts', async () => {
  const parser = await loadParser();
  for (const [code, expected] of caught) {
    const found = windowsPowerShellFindings(parser.parse(code.replace(/\\n/g, '\n')), 'collectors/sample.ps1');
    assert.ok(found.some((finding) => expected.test(finding)), `${code}: ${JSON.stringify(found)}`);
  }
  for (const code of accepted) {
    assert.deepEqual(windowsPowerShellFindings(parser.parse(code), 'collectors/sample.ps1'), [], code);
  }
});

test('documents need a deeper ConvertTo-Json than other values', async () => {
  const parser = await loadParser();
  const code = '$j = ConvertTo-Json -InputObject $document -Depth 8 -Compress';
  assert.deepEqual(windowsPowerShellFindings(parser.parse(code), 'collectors/sample.ps1'), []);
  assert.match(windowsPowerShellFindings(parser.parse(code), 'common/TelvoraJson.ps1').join(), /-Depth 8 is less than 16/);
});
