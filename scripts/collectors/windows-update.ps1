# State of the Windows Update client: newest successful installation, restart need and service.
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

$probe = {
    $ErrorActionPreference = 'Stop'
    $errors = @()
    $lastSuccess = $null
    $rebootRequired = $null
    try {
        $session = New-Object -ComObject 'Microsoft.Update.Session'
        $searcher = $session.CreateUpdateSearcher()
        $count = [int]$searcher.GetTotalHistoryCount()
        # The newest entries come first; 300 cover many months without reading the whole history.
        $take = [math]::Min($count, 300)
        if ($take -gt 0) {
            foreach ($entry in @($searcher.QueryHistory(0, $take))) {
                # Operation 1 is an installation, result code 2 a success. Antivirus definition
                # updates install daily even when Windows itself no longer updates: they do not count.
                if ([int]$entry.Operation -eq 1 -and [int]$entry.ResultCode -eq 2 -and [string]$entry.Title -notmatch 'KB2267602|Security Intelligence Update|Definition Update') {
                    # The client gives UTC times without marking them as such.
                    $date = [datetime]::SpecifyKind([datetime]$entry.Date, [DateTimeKind]::Utc)
                    if ($null -eq $lastSuccess -or $date -gt $lastSuccess) { $lastSuccess = $date }
                }
            }
        }
    } catch { $errors += @{ area = 'Update history'; message = $_.Exception.Message } }
    try { $rebootRequired = [bool](New-Object -ComObject 'Microsoft.Update.SystemInfo').RebootRequired } catch { $errors += @{ area = 'Restart state'; message = $_.Exception.Message } }

    $service = Get-CimInstance -ClassName Win32_Service -Filter "Name='wuauserv'"
    $lastText = $null; $days = $null
    if ($null -ne $lastSuccess) {
        $lastText = $lastSuccess.ToUniversalTime().ToString('yyyy-MM-ddTHH:mm:ss.fffZ', [Globalization.CultureInfo]::InvariantCulture)
        $days = [math]::Floor(((Get-Date).ToUniversalTime() - $lastSuccess.ToUniversalTime()).TotalDays)
        if ($days -lt 0) { $days = 0 }
    }
    [ordered]@{
        pendingReboot                 = $rebootRequired
        daysSinceLastSuccessfulUpdate = $days
        lastSuccessfulUpdateDate      = $lastText
        updateServiceExists           = ($null -ne $service)
        updateServiceStartType        = $(if ($null -ne $service) { [string]$service.StartMode } else { $null })
        updateServiceRunning          = $(if ($null -ne $service) { [string]$service.State -eq 'Running' } else { $false })
        updateServiceStatus           = $(if ($null -ne $service) { [string]$service.State } else { 'NotFound' })
        probeErrors                   = @($errors)
    }
}

$interpret = {
    param($facts)
    $rawData = [ordered]@{}
    foreach ($name in @('pendingReboot', 'daysSinceLastSuccessfulUpdate', 'lastSuccessfulUpdateDate', 'updateServiceExists', 'updateServiceStartType', 'updateServiceRunning', 'updateServiceStatus')) {
        $rawData[$name] = Get-TelvoraValue $facts $name
    }
    $exists = [bool](Get-TelvoraValue $facts 'updateServiceExists' $false)
    $startType = [string](Get-TelvoraValue $facts 'updateServiceStartType' '')
    $days = $rawData['daysSinceLastSuccessfulUpdate']
    $status = 'ok'
    $description = 'Windows Update is configured and updates were installed recently.'
    if (-not $exists) {
        $status = 'critical'; $description = 'The Windows Update service is missing.'
    } elseif ($startType -eq 'Disabled') {
        $status = 'critical'; $description = 'The Windows Update service is disabled.'
    } elseif ($null -ne $days -and $days -ge 60) {
        $status = 'critical'; $description = "The last successful update was installed $days days ago."
    } elseif ($rawData['pendingReboot'] -eq $true) {
        $status = 'warning'; $description = 'Windows Update is waiting for a restart.'
    } elseif ($null -ne $days -and $days -ge 30) {
        $status = 'warning'; $description = "The last successful update was installed $days days ago."
    } elseif ($null -eq $days) {
        $description = 'No successful update installation was found in the update history.'
    }
    New-TelvoraSignal -Id 'windowsUpdate.status' -Status $status -Description $description -RawData $rawData
}

$result = Invoke-TelvoraCollector -Collector 'windows-update' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret
Publish-TelvoraCollectorResult -Result $result
