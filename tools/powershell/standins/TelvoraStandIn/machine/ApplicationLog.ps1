# Application failures in the Application log, from the profile's reliability: crashes
# (Application Error 1000), hangs (Application Hang 1002) and error reports (Windows Error
# Reporting 1001). The profile details an application's recent failures and counts the rest; those
# are written between its first failure and the oldest detailed one, with its latest crash's
# signature.
function New-StandInApplicationFailure {
    param([string]$Kind, [datetime]$Time, [string]$Application, [string]$Version, [string]$Module, [string]$Code)
    $code = $Code -replace '^0x', ''
    $stamp = '0x{0:x8}' -f ([Math]::Abs($Application.GetHashCode()) % 0x7fffffff)
    switch ($Kind) {
        'crash' {
            $data = [ordered]@{
                AppName = $Application; AppVersion = $Version; AppTimeStamp = $stamp.Substring(2); ModuleName = $Module; ModuleVersion = $Version
                ModuleTimeStamp = $stamp.Substring(2); ExceptionCode = $code; FaultingOffset = '00000000000a1b2c'; ProcessId = '0x1f2c'
                ProcessCreationTime = '0x01db3a7c5e2d1f00'; AppPath = "C:\Program Files\$Application"; ModulePath = "C:\Windows\System32\$Module"
                IntegratorReportId = '6b1f8c2e-4d3a-4f5e-9b7c-1a2d3e4f5a6b'; PackageFullName = ''; PackageRelativeAppId = ''
            }
            $message = "Faulting application name: $Application, version: $Version, time stamp: $stamp`r`nFaulting module name: $Module, version: $Version, time stamp: $stamp`r`nException code: 0x$code`r`nFault offset: 0x00000000000a1b2c`r`nFaulting process id: 0x1f2c`r`nFaulting application start time: 0x01db3a7c5e2d1f00`r`nFaulting application path: C:\Program Files\$Application`r`nFaulting module path: C:\Windows\System32\$Module`r`nReport Id: 6b1f8c2e-4d3a-4f5e-9b7c-1a2d3e4f5a6b`r`nFaulting package full name: `r`nFaulting package-relative application ID: "
            return @{ ProviderName = 'Application Error'; Id = 1000; Level = 2; TimeCreated = $Time; Message = $message; Data = $data }
        }
        'hang' {
            $data = [ordered]@{ AppName = $Application; AppVersion = $Version; ProcessId = '2c48'; StartTime = '01db3a7c5e2d1f00'; TerminationTime = '4294967295'; AppPath = "C:\Program Files\$Application"; ReportId = '0c1d2e3f-4a5b-4c6d-8e7f-9a0b1c2d3e4f'; PackageFullName = ''; PackageRelativeAppId = ''; HangType = 'Unknown' }
            $message = "The program $Application version $Version stopped interacting with Windows and was closed. To see if more information about the problem is available, check the problem history in the Security and Maintenance control panel.`r`n Process ID: 2c48`r`n Start Time: 01db3a7c5e2d1f00`r`n Termination Time: 4294967295`r`n Application Path: C:\Program Files\$Application`r`n Report Id: 0c1d2e3f-4a5b-4c6d-8e7f-9a0b1c2d3e4f`r`n Faulting package full name: `r`n Faulting package-relative application ID: `r`n Hang type: Unknown"
            return @{ ProviderName = 'Application Hang'; Id = 1002; Level = 2; TimeCreated = $Time; Message = $message; Data = $data }
        }
        'wer' {
            $data = [ordered]@{
                Bucket = '1234567890'; BucketType = '5'; EventName = 'APPCRASH'; Response = 'Not available'; CabId = '0'
                P1 = $Application; P2 = $Version; P3 = $stamp.Substring(2); P4 = $Module; P5 = $Version; P6 = $stamp.Substring(2); P7 = $code; P8 = '00000000000a1b2c'; P9 = ''; P10 = ''
                AttachedFiles = ''; StorePath = ''; AnalysisSymbol = ''; Rechecking = '0'; ReportId = '6b1f8c2e-4d3a-4f5e-9b7c-1a2d3e4f5a6b'; ReportStatus = '268435456'; HashedBucket = ''; CabGuid = '0'
            }
            $message = "Fault bucket 1234567890, type 5`r`nEvent Name: APPCRASH`r`nResponse: Not available`r`nCab Id: 0`r`n`r`nProblem signature:`r`nP1: $Application`r`nP2: $Version`r`nP3: $($stamp.Substring(2))`r`nP4: $Module`r`nP5: $Version`r`nP6: $($stamp.Substring(2))`r`nP7: $code`r`nP8: 00000000000a1b2c`r`nP9: `r`nP10: "
            return @{ ProviderName = 'Windows Error Reporting'; Id = 1001; Level = 4; TimeCreated = $Time; Message = $message; Data = $data }
        }
    }
    return $null
}

Register-StandInEventSource -LogName 'Application' -Events {
    param($Machine)
    $reliability = $Machine.model['reliability']
    if ($null -eq $reliability -or -not $reliability.Contains('applications')) { return }
    foreach ($application in @($reliability.applications)) {
        $name = [string]$application.applicationName
        $detailed = @()
        if ($application.Contains('recentEvents')) { $detailed = @($application.recentEvents) }
        $version = ''
        $oldest = $null
        foreach ($entry in $detailed) {
            $time = ConvertFrom-StandInTime $entry.observedAt
            if ($null -eq $time) { continue }
            if (-not $version -and $entry['applicationVersion']) { $version = [string]$entry.applicationVersion }
            if ($null -eq $oldest -or $time -lt $oldest) { $oldest = $time }
            $entryName = $name
            if ($entry['applicationName']) { $entryName = [string]$entry.applicationName }
            New-StandInApplicationFailure -Kind ([string]$entry.kind) -Time $time -Application $entryName -Version ([string]$entry['applicationVersion']) -Module ([string]$entry['faultingModule']) -Code ([string]$entry['exceptionCode'])
        }
        $missing = [System.Collections.Generic.List[string]]::new()
        foreach ($kind in @('crash', 'hang')) {
            $count = 0
            if ($application.Contains($kind + 'Count')) { $count = [int]$application[$kind + 'Count'] }
            $count -= @($detailed | Where-Object { [string]$_.kind -eq $kind }).Count
            for ($index = 0; $index -lt $count; $index++) { $missing.Add($kind) }
        }
        if ($missing.Count -eq 0) { continue }
        $first = ConvertFrom-StandInTime $application['firstObservedAt']
        if ($null -eq $oldest) { $oldest = ConvertFrom-StandInTime $application['latestObservedAt'] }
        if ($null -eq $first) { $first = $oldest }
        if ($null -eq $first) { continue }
        if ($null -eq $oldest -or $oldest -lt $first) { $oldest = $first }
        # The first one at the first failure, the others spread up to the oldest detailed one.
        $step = ($oldest - $first).Ticks / ($missing.Count + 1)
        for ($index = 0; $index -lt $missing.Count; $index++) {
            $time = $first.AddTicks([int64]($step * $index))
            New-StandInApplicationFailure -Kind $missing[$index] -Time $time -Application $name -Version $version -Module ([string]$application['latestFaultingModule']) -Code ([string]$application['latestExceptionCode'])
        }
    }
}
