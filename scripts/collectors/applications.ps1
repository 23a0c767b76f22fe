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
    function Get-Text($item, $name) {
        $property = $item.PSObject.Properties[$name]
        if ($null -ne $property -and $null -ne $property.Value) { return ([string]$property.Value).Trim() }
        return $null
    }
    $roots = @(
        @{ path = 'HKLM:\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall'; architecture = 'x64'; scope = 'machine'; sid = $null }
        @{ path = 'HKLM:\SOFTWARE\WOW6432Node\Microsoft\Windows\CurrentVersion\Uninstall'; architecture = 'x86'; scope = 'machine'; sid = $null }
    )
    if (-not [Environment]::Is64BitOperatingSystem) { $roots[0].architecture = 'x86'; $roots = @($roots[0]) }
    # Loaded user hives: the signed-in users' own installations.
    foreach ($hive in @(Get-ChildItem -LiteralPath 'Registry::HKEY_USERS' -ErrorAction SilentlyContinue)) {
        if ($hive.PSChildName -notmatch '^S-1-5-21-[\d-]+$') { continue }
        $roots += @{ path = "Registry::HKEY_USERS\$($hive.PSChildName)\Software\Microsoft\Windows\CurrentVersion\Uninstall"; architecture = $(if ([Environment]::Is64BitOperatingSystem) { 'x64' } else { 'x86' }); scope = 'user'; sid = $hive.PSChildName }
    }
    $applications = @()
    foreach ($root in $roots) {
        if (-not (Test-Path -LiteralPath $root.path)) { continue }
        foreach ($key in @(Get-ChildItem -LiteralPath $root.path -ErrorAction SilentlyContinue)) {
            $item = $null
            try { $item = Get-ItemProperty -LiteralPath $key.PSPath } catch { continue }
            $name = Get-Text $item 'DisplayName'
            if (-not $name) { continue }
            # System components and updates of other products are not applications of their own.
            if ((Get-Text $item 'SystemComponent') -eq '1' -or (Get-Text $item 'ParentKeyName')) { continue }
            $keyName = $key.PSChildName
            $productCode = $null
            if ($keyName -match '^\{[0-9A-Fa-f\-]{36}\}$') { $productCode = $keyName.ToUpperInvariant() }
            $applications += [ordered]@{
                id           = ('{0}:{1}:{2}{3}' -f $root.scope, $root.architecture, $(if ($root.sid) { $root.sid + ':' } else { '' }), $keyName)
                name         = $name
                version      = (Get-Text $item 'DisplayVersion')
                publisher    = (Get-Text $item 'Publisher')
                installDate  = (Get-Text $item 'InstallDate')
                architecture = $root.architecture
                scope        = $root.scope
                userSid      = $root.sid
                productCode  = $productCode
                registryKey  = ($key.Name)
            }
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
