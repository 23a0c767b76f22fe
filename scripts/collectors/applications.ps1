# Inventory of installed applications from the machine and per-user uninstall registry keys.
[CmdletBinding()]
param(
    [string]$TargetComputerName = 'localhost'
)

Set-StrictMode -Version Latest
$ErrorActionPreference = 'Stop'
$ProgressPreference = 'SilentlyContinue'
$WarningPreference = 'SilentlyContinue'
$VerbosePreference = 'SilentlyContinue'

$commonRoot = Join-Path (Split-Path -Parent $PSScriptRoot) 'common'
. (Join-Path $commonRoot 'TelvoraJson.ps1')
. (Join-Path $commonRoot 'TelvoraRemote.ps1')
. (Join-Path $commonRoot 'TelvoraSignal.ps1')

$listName = 'applications'
$probe = {
    $ErrorActionPreference = 'Stop'
    function Get-Text($key, $name) {
        $value = $key.GetValue($name)
        if ($null -ne $value) { return ([string]$value).Trim() }
        return $null
    }
    $architecture = 'x86'
    if ([Environment]::Is64BitOperatingSystem) { $architecture = 'x64' }
    $uninstall = 'Microsoft\Windows\CurrentVersion\Uninstall'
    $roots = @(@{ path = "Registry::HKEY_LOCAL_MACHINE\SOFTWARE\$uninstall"; architecture = $architecture; scope = 'machine'; sid = $null })
    if ([Environment]::Is64BitOperatingSystem) {
        $roots += @{ path = "Registry::HKEY_LOCAL_MACHINE\SOFTWARE\WOW6432Node\$uninstall"; architecture = 'x86'; scope = 'machine'; sid = $null }
    }
    # Loaded user hives: the signed-in users' own installations. Their keys are not split by
    # architecture, so they carry the system's.
    foreach ($hive in @(Get-ChildItem -LiteralPath 'Registry::HKEY_USERS' -ErrorAction SilentlyContinue)) {
        if ($hive.PSChildName -notmatch '^S-1-5-21-[\d-]+$') { continue }
        $roots += @{ path = "Registry::HKEY_USERS\$($hive.PSChildName)\Software\$uninstall"; architecture = $architecture; scope = 'user'; sid = $hive.PSChildName }
    }
    $applications = New-Object System.Collections.ArrayList
    foreach ($root in $roots) {
        if (-not (Test-Path -LiteralPath $root.path)) { continue }
        # Values are read from the listed keys themselves: one Get-ItemProperty per key is far
        # slower on machines with thousands of installations.
        foreach ($key in @(Get-ChildItem -LiteralPath $root.path -ErrorAction SilentlyContinue)) {
            $name = $null
            try { $name = Get-Text $key 'DisplayName' } catch { continue }
            if (-not $name) { continue }
            # System components and updates of other products are not applications of their own.
            if ((Get-Text $key 'SystemComponent') -eq '1' -or (Get-Text $key 'ParentKeyName')) { continue }
            # Keys are named as the registry's short root names write them: HKLM\..., HKU\...
            $registryKey = ([string]$key.Name) -replace '^HKEY_LOCAL_MACHINE\\', 'HKLM\' -replace '^HKEY_USERS\\', 'HKU\'
            $application = [ordered]@{ id = $registryKey; name = $name }
            foreach ($pair in @(@('version', 'DisplayVersion'), @('publisher', 'Publisher'), @('installDate', 'InstallDate'))) {
                $value = Get-Text $key $pair[1]
                if ($null -ne $value) { $application[$pair[0]] = $value }
            }
            $application['architecture'] = $root.architecture
            $application['scope'] = $root.scope
            if ($root.sid) { $application['userSid'] = $root.sid }
            if ($key.PSChildName -match '^\{[0-9A-Fa-f\-]{36}\}$') { $application['productCode'] = $key.PSChildName.ToUpperInvariant() }
            $application['registryKey'] = $registryKey
            [void]$applications.Add($application)
        }
    }
    [ordered]@{ computerName = $env:COMPUTERNAME; applications = @($applications) }
}

try {
    $facts = Invoke-TelvoraTargetScript -TargetComputerName $TargetComputerName -ScriptBlock $probe -TimeoutSeconds 120
    $document = [ordered]@{
        schemaVersion = '1.0'
        computerName  = [string](Get-TelvoraValue $facts 'computerName' (Get-TelvoraNormalizedTarget $TargetComputerName))
        collectedAt   = (Get-TelvoraTimestamp)
    }
    $document[$listName] = ConvertTo-TelvoraList (Get-TelvoraValue $facts $listName)
    Write-TelvoraDocument -Document $document
} catch {
    # No partial inventory is printed: the host reports this text as the failure of the command.
    Write-TelvoraErrorLine -Text ('The inventory could not be collected: ' + (Get-TelvoraFailureMessage $_))
    exit 1
}
exit 0
