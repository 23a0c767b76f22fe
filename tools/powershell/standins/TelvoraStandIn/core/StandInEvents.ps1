# Event logs of the stand-in machine, read as Get-WinEvent -FilterHashtable reads them.
function ConvertTo-StandInEventRecord {
    param([Parameter(Mandatory = $true)] $Entry, [string]$LogName, [int64]$RecordId)
    $levelNames = @{ 0 = 'Information'; 1 = 'Critical'; 2 = 'Error'; 3 = 'Warning'; 4 = 'Information'; 5 = 'Verbose' }
    $level = 4
    if ($Entry.Contains('Level') -and $null -ne $Entry.Level) { $level = [int]$Entry.Level }
    $data = [ordered]@{}
    if ($Entry.Contains('Data') -and $null -ne $Entry.Data) { $data = $Entry.Data }
    $time = ([datetime]$Entry.TimeCreated).ToLocalTime()
    $record = [pscustomobject]@{
        Id               = [int]$Entry.Id
        ProviderName     = [string]$Entry.ProviderName
        LogName          = $LogName
        Level            = [byte]$level
        LevelDisplayName = $levelNames[$level]
        TimeCreated      = $time
        Message          = $(if ($Entry.Contains('Message')) { [string]$Entry.Message } else { $null })
        RecordId         = $RecordId
        MachineName      = $env:COMPUTERNAME
        Properties       = @($data.Values | ForEach-Object { [pscustomobject]@{ Value = $_ } })
    }
    $record.PSObject.TypeNames.Insert(0, 'System.Diagnostics.Eventing.Reader.EventLogRecord')
    $xml = New-Object System.Text.StringBuilder
    [void]$xml.Append('<Event xmlns="http://schemas.microsoft.com/win/2004/08/events/event"><System>')
    [void]$xml.Append('<Provider Name="' + [Security.SecurityElement]::Escape($record.ProviderName) + '"/>')
    [void]$xml.Append('<EventID>' + $record.Id + '</EventID><Level>' + $level + '</Level>')
    [void]$xml.Append('<TimeCreated SystemTime="' + ([datetime]$Entry.TimeCreated).ToUniversalTime().ToString('o') + '"/>')
    [void]$xml.Append('<EventRecordID>' + $RecordId + '</EventRecordID><Channel>' + $LogName + '</Channel><Computer>' + $env:COMPUTERNAME + '</Computer></System><EventData>')
    foreach ($key in $data.Keys) {
        [void]$xml.Append('<Data Name="' + [Security.SecurityElement]::Escape([string]$key) + '">' + [Security.SecurityElement]::Escape([string]$data[$key]) + '</Data>')
    }
    [void]$xml.Append('</EventData></Event>')
    $text = $xml.ToString()
    $record | Add-Member -MemberType ScriptMethod -Name ToXml -Value ([scriptblock]::Create("'" + $text.Replace("'", "''") + "'"))
    return $record
}

function Get-StandInEventAnswer {
    param([Parameter(Mandatory = $true)][hashtable]$Filter, [int64]$MaxEvents = 0)
    $logs = @()
    if ($Filter.ContainsKey('LogName')) { $logs = @($Filter.LogName) }
    $machine = Get-StandInMachine
    Assert-StandInAnswer -Subject (@('Get-WinEvent') + $logs)
    $levels = $null; $ids = $null; $providers = $null
    if ($Filter.ContainsKey('Level')) { $levels = @($Filter.Level | ForEach-Object { [int]$_ }) }
    if ($Filter.ContainsKey('Id')) { $ids = @($Filter.Id | ForEach-Object { [int]$_ }) }
    if ($Filter.ContainsKey('ProviderName')) { $providers = @($Filter.ProviderName | ForEach-Object { [string]$_ }) }
    $start = $null; $end = $null
    if ($Filter.ContainsKey('StartTime')) { $start = ([datetime]$Filter.StartTime).ToUniversalTime() }
    if ($Filter.ContainsKey('EndTime')) { $end = ([datetime]$Filter.EndTime).ToUniversalTime() }
    $matched = New-Object System.Collections.ArrayList
    foreach ($log in $logs) {
        if (Test-StandInFault -Kind 'empty' -Subject $log) { continue }
        $sources = $script:EventSources[$log.ToLowerInvariant()]
        if ($null -eq $sources) {
            throw (New-Object System.Exception("There is not an event log on the localhost computer that matches `"$log`"."))
        }
        $recordId = 0
        foreach ($source in $sources) {
            foreach ($entry in @(& $source $machine)) {
                $recordId++
                if ($null -eq $entry) { continue }
                $level = 4
                if ($entry.Contains('Level') -and $null -ne $entry.Level) { $level = [int]$entry.Level }
                $time = ([datetime]$entry.TimeCreated).ToUniversalTime()
                if ($null -ne $levels -and $levels -notcontains $level) { continue }
                if ($null -ne $ids -and $ids -notcontains [int]$entry.Id) { continue }
                if ($null -ne $providers -and -not ($providers | Where-Object { $_ -ieq [string]$entry.ProviderName })) { continue }
                if ($null -ne $start -and $time -lt $start) { continue }
                if ($null -ne $end -and $time -gt $end) { continue }
                [void]$matched.Add(@{ entry = $entry; log = $log; time = $time; recordId = [int64]$recordId })
            }
        }
    }
    # Newest first, as Get-WinEvent reads.
    $ordered = @($matched | Sort-Object -Property @{ Expression = { $_.time }; Descending = $true })
    if ($MaxEvents -gt 0 -and $ordered.Count -gt $MaxEvents) { $ordered = $ordered[0..($MaxEvents - 1)] }
    foreach ($item in $ordered) { ConvertTo-StandInEventRecord -Entry $item.entry -LogName $item.log -RecordId $item.recordId }
}
