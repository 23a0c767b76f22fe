# Runs one of the product's scripts as powershell.exe would, on a stand-in machine: the arguments
# are the launcher's own (-NoProfile ... -File SCRIPT PARAMETERS). The script runs unchanged; the
# Windows-only commands it calls answer from the machine that telvora-sim describes.
Set-StrictMode -Version Latest
$ErrorActionPreference = 'Stop'

function Split-LauncherArgument {
    param([string[]]$Arguments)
    $index = 0
    $script = $null
    while ($index -lt $Arguments.Count -and $null -eq $script) {
        $option = $Arguments[$index].ToLowerInvariant()
        if ($option -eq '-executionpolicy') { $index += 2; continue }
        if ($option -eq '-file') { $script = $Arguments[$index + 1]; $index += 2; continue }
        if ($option -in @('-noprofile', '-noninteractive')) { $index++; continue }
        throw "The argument '$($Arguments[$index])' is not recognized as the name of a script file."
    }
    if ($null -eq $script) { throw 'No script was given with -File.' }
    $parameters = @{}
    while ($index -lt $Arguments.Count) {
        $name = $Arguments[$index].TrimStart('-').TrimEnd(':')
        $next = if ($index + 1 -lt $Arguments.Count) { $Arguments[$index + 1] } else { $null }
        if ($null -eq $next -or $next.StartsWith('-')) { $parameters[$name] = $true; $index++ }
        else { $parameters[$name] = $next; $index += 2 }
    }
    return @{ script = $script; parameters = $parameters }
}

$launch = Split-LauncherArgument -Arguments $args
if (-not (Test-Path -LiteralPath $launch.script -PathType Leaf)) {
    [Console]::Error.WriteLine("The argument '$($launch.script)' to the -File parameter does not exist. Provide the path to an existing '.ps1' file as an argument to the -File parameter.")
    exit 64
}

$env:PSModulePath = $PSScriptRoot + [IO.Path]::PathSeparator + $env:PSModulePath
Import-Module (Join-Path $PSScriptRoot 'TelvoraStandIn') -Global
$profileName = if ($env:TELVORA_STANDIN_PROFILE) { $env:TELVORA_STANDIN_PROFILE } else { 'localhost' }
$run = Enter-StandInMachine -Profile $profileName

$exitCode = 0
try {
    $global:LASTEXITCODE = 0
    $scriptParameters = $launch.parameters
    & $launch.script @scriptParameters
    $exitCode = $global:LASTEXITCODE
} catch {
    # As powershell.exe -File reports a terminating error: the message on standard error, exit 1.
    [Console]::Error.WriteLine($_.Exception.Message)
    $exitCode = 1
} finally {
    Exit-StandInMachine -Run $run
}
exit $exitCode
