# Event logs of the stand-in machine, read as Get-WinEvent -FilterHashtable reads them.
# A record as Get-WinEvent returns it (EventLogRecord's members that scripts read). Its XML is
# written only when asked for: a scan reads thousands of records and the XML of few.
class StandInEventProperty {
    [object]$Value
}

class StandInEventLogRecord {
    [int]$Id
    [string]$ProviderName
    [string]$LogName
    [byte]$Level
    [string]$LevelDisplayName
    [datetime]$TimeCreated
    [object]$Message
    [int64]$RecordId
    [string]$MachineName
    [object[]]$Properties
    hidden [System.Collections.IDictionary]$Data
    hidden [object]$UserData

    [string] ToXml() {
        $xml = New-Object System.Text.StringBuilder
        [void]$xml.Append('<Event xmlns="http://schemas.microsoft.com/win/2004/08/events/event"><System>')
        [void]$xml.Append('<Provider Name="' + [Security.SecurityElement]::Escape($this.ProviderName) + '"/>')
        [void]$xml.Append('<EventID>' + $this.Id + '</EventID><Level>' + $this.Level + '</Level>')
        [void]$xml.Append('<TimeCreated SystemTime="' + $this.TimeCreated.ToUniversalTime().ToString('o') + '"/>')
        [void]$xml.Append('<EventRecordID>' + $this.RecordId + '</EventRecordID><Channel>' + $this.LogName + '</Channel><Computer>' + $this.MachineName + '</Computer></System>')
        if ($null -ne $this.UserData) {
            # UserData: events whose payload is one named element (name, namespace, data) instead of EventData.
            [void]$xml.Append('<UserData><' + $this.UserData.name + ' xmlns="' + $this.UserData.namespace + '">')
            foreach ($key in $this.Data.Keys) { [void]$xml.Append('<' + $key + '>' + [Security.SecurityElement]::Escape([string]$this.Data[$key]) + '</' + $key + '>') }
            [void]$xml.Append('</' + $this.UserData.name + '></UserData></Event>')
        } else {
            [void]$xml.Append('<EventData>')
            foreach ($key in $this.Data.Keys) {
                [void]$xml.Append('<Data Name="' + [Security.SecurityElement]::Escape([string]$key) + '">' + [Security.SecurityElement]::Escape([string]$this.Data[$key]) + '</Data>')
            }
            [void]$xml.Append('</EventData></Event>')
        }
        return $xml.ToString()
    }
}

$script:LevelNames = @{ 0 = 'Information'; 1 = 'Critical'; 2 = 'Error'; 3 = 'Warning'; 4 = 'Information'; 5 = 'Verbose' }

function ConvertTo-StandInEventRecord {
    param([Parameter(Mandatory = $true)] $Entry, [string]$LogName, [int64]$RecordId)
    $level = 4
    if ($Entry.Contains('Level') -and $null -ne $Entry.Level) { $level = [int]$Entry.Level }
    $data = [ordered]@{}
    if ($Entry.Contains('Data') -and $null -ne $Entry.Data) { $data = $Entry.Data }
    $userData = $null
    if ($Entry.Contains('UserData') -and $null -ne $Entry.UserData) { $userData = $Entry.UserData; $data = $userData.data }
    $message = $null
    if ($Entry.Contains('Message')) { $message = [string]$Entry.Message }
    $properties = foreach ($value in $data.Values) { [StandInEventProperty]@{ Value = $value } }
    return [StandInEventLogRecord]@{
        Id               = [int]$Entry.Id
        ProviderName     = [string]$Entry.ProviderName
        LogName          = $LogName
        Level            = [byte]$level
        LevelDisplayName = $script:LevelNames[$level]
        TimeCreated      = ([datetime]$Entry.TimeCreated).ToLocalTime()
        Message          = $message
        RecordId         = $RecordId
        MachineName      = $env:COMPUTERNAME
        Properties       = @($properties)
        Data             = $data
        UserData         = $userData
    }
}

function Get-StandInSourceEvents {
    # A source's events are built once per machine and run: a scan queries the same logs many times.
    param([Parameter(Mandatory = $true)][scriptblock]$Source, [Parameter(Mandatory = $true)] $Machine)
    # The scan runner's runspaces share the machine: the cache is made once, under its lock.
    [System.Threading.Monitor]::Enter($Machine.SyncRoot)
    try {
        $cache = $Machine['standInEventCache']
        if ($null -eq $cache) {
            $cache = [hashtable]::Synchronized(@{})
            $Machine['standInEventCache'] = $cache
        }
    } finally {
        [System.Threading.Monitor]::Exit($Machine.SyncRoot)
    }
    $key = $Source.Ast.Extent.File + ':' + $Source.Ast.Extent.StartOffset
    $events = $cache[$key]
    if ($null -eq $events) {
        # Each with what the filters compare, worked out once.
        $events = foreach ($entry in @(& $Source $Machine)) {
            if ($null -eq $entry) { continue }
            $level = 4
            if ($entry.Contains('Level') -and $null -ne $entry.Level) { $level = [int]$entry.Level }
            @{ entry = $entry; level = $level; id = [int]$entry.Id; provider = [string]$entry.ProviderName; time = ([datetime]$entry.TimeCreated).ToUniversalTime() }
        }
        $events = @($events)
        $cache[$key] = $events
    }
    return $events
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
            foreach ($logged in (Get-StandInSourceEvents -Source $source -Machine $machine)) {
                $recordId++
                if ($null -ne $levels -and $levels -notcontains $logged.level) { continue }
                if ($null -ne $ids -and $ids -notcontains $logged.id) { continue }
                if ($null -ne $providers -and $providers -notcontains $logged.provider) { continue }
                if ($null -ne $start -and $logged.time -lt $start) { continue }
                if ($null -ne $end -and $logged.time -gt $end) { continue }
                [void]$matched.Add(@{ entry = $logged.entry; log = $log; time = $logged.time; recordId = [int64]$recordId })
            }
        }
    }
    # Newest first, as Get-WinEvent reads; of events written in the same instant, the later record.
    $keys = New-Object 'System.ValueTuple[long,long,int][]' $matched.Count
    for ($index = 0; $index -lt $matched.Count; $index++) { $keys[$index] = [System.ValueTuple[long, long, int]]::new($matched[$index].time.Ticks, $matched[$index].recordId, $index) }
    [Array]::Sort($keys)
    $ordered = New-Object 'object[]' $keys.Length
    for ($index = 0; $index -lt $keys.Length; $index++) { $ordered[$index] = $matched[$keys[$keys.Length - 1 - $index].Item3] }
    if ($MaxEvents -gt 0 -and $ordered.Count -gt $MaxEvents) { $ordered = $ordered[0..($MaxEvents - 1)] }
    foreach ($item in $ordered) { ConvertTo-StandInEventRecord -Entry $item.entry -LogName $item.log -RecordId $item.recordId }
}
