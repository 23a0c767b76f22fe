# Health of Windows Management Instrumentation: service, repository, core query, namespaces and recent errors.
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
    function Get-ProbeEvents($filter, $max) {
        try { return @(Get-WinEvent -FilterHashtable $filter -MaxEvents $max -ErrorAction Stop) }
        catch { if ($_.FullyQualifiedErrorId -match 'NoMatchingEventsFound') { return @() } throw }
    }
    # The service is read from the Service Control Manager and the registry, which still answer when WMI does not.
    $service = [ordered]@{ name = 'Winmgmt'; state = $null; startMode = $null; running = $null; disabled = $null }
    try {
        $scm = $null
        try { $scm = Get-Service -Name 'Winmgmt' -ErrorAction Stop } catch { if ($_.FullyQualifiedErrorId -notmatch 'NoServiceFound') { throw } }
        if ($null -eq $scm) {
            # A missing service is a definite answer, not a failure to read: WMI cannot run.
            $service.state = 'NotFound'; $service.running = $false; $service.disabled = $false
        } else {
            $service.state = [string]$scm.Status
            $service.running = ([string]$scm.Status -eq 'Running')
            $start = [int](Get-ItemProperty -LiteralPath 'HKLM:\SYSTEM\CurrentControlSet\Services\Winmgmt').Start
            $modes = @{ 2 = 'Auto'; 3 = 'Manual'; 4 = 'Disabled' }
            if ($modes.ContainsKey($start)) { $service.startMode = $modes[$start] } else { $service.startMode = [string]$start }
            $service.disabled = ($start -eq 4)
        }
    } catch { $errors += @{ area = 'WMI service'; message = $_.Exception.Message } }

    $repository = 'Unknown'
    try {
        $info = New-Object System.Diagnostics.ProcessStartInfo
        $info.FileName = Join-Path $env:SystemRoot 'System32\wbem\winmgmt.exe'
        $info.Arguments = '/verifyrepository'
        $info.UseShellExecute = $false; $info.RedirectStandardOutput = $true; $info.RedirectStandardError = $true; $info.CreateNoWindow = $true
        $process = [System.Diagnostics.Process]::Start($info)
        $output = $process.StandardOutput.ReadToEndAsync()
        if ($process.WaitForExit(60000)) {
            $text = $output.Result
            if ($text -match 'is consistent') { $repository = 'Consistent' }
            elseif ($text -match 'inconsistent|not consistent') { $repository = 'Inconsistent' }
            elseif ($text -match 'denied') { $errors += @{ area = 'Repository verification'; message = 'Access is denied.' } }
        } else {
            try { $process.Kill() } catch { }
            $errors += @{ area = 'Repository verification'; message = 'The verification timed out.' }
        }
    } catch { $errors += @{ area = 'Repository verification'; message = $_.Exception.Message } }

    $clock = [System.Diagnostics.Stopwatch]::StartNew()
    $querySuccess = $false
    try { $null = Get-CimInstance -ClassName Win32_OperatingSystem -OperationTimeoutSec 30; $querySuccess = $true } catch { $errors += @{ area = 'root\cimv2 query'; message = $_.Exception.Message } }
    $latency = [math]::Round($clock.Elapsed.TotalMilliseconds)

    $namespaces = @()
    # The namespaces the other collectors and the security checks depend on.
    foreach ($namespace in @('root\cimv2', 'root\Microsoft\Windows\Storage', 'root\SecurityCenter2', 'root\StandardCimv2', 'root\wmi')) {
        $watch = [System.Diagnostics.Stopwatch]::StartNew()
        $entry = [ordered]@{ namespace = $namespace; accessible = $true; latencyMs = $null; error = $null }
        try { $null = @(Get-CimInstance -Namespace $namespace -ClassName __NAMESPACE -OperationTimeoutSec 20) } catch { $entry.accessible = $false; $entry.error = $_.Exception.Message }
        $entry.latencyMs = [math]::Round($watch.Elapsed.TotalMilliseconds)
        $namespaces += $entry
    }

    $recent = @()
    try {
        foreach ($record in (Get-ProbeEvents @{ LogName = 'Microsoft-Windows-WMI-Activity/Operational'; Id = 5858; StartTime = (Get-Date).AddDays(-7) } 50)) {
            $data = @{}
            try {
                $xml = [xml]$record.ToXml()
                foreach ($node in @($xml.Event.UserData.FirstChild.ChildNodes)) { $data[[string]$node.LocalName] = [string]$node.InnerText }
            } catch { }
            $operation = $null
            if ($data.ContainsKey('Operation')) { $operation = $data['Operation'] }
            $namespace = $null; $query = $null
            # "Start IWbemServices::ExecQuery - root\cimv2 : SELECT * FROM Win32_Product"
            if ($operation -match '::\w+\s+-\s+([^\s:]+)\s+:\s+(.+)$') {
                $namespace = $Matches[1]
                $target = $Matches[2].Trim()
                if ($operation -match '::Exec\w*Query\s') { $query = $target }
            } elseif ($operation -match 'namespace\s*:\s*([^\s;]+)') {
                $namespace = $Matches[1]
            }
            $get = { param($name) if ($data.ContainsKey($name)) { $data[$name] } else { $null } }
            $message = [string]$record.Message
            if (-not $message) { $message = (& $get 'PossibleCause') }
            $processId = (& $get 'ClientProcessId')
            if ($processId -match '^\d+$') { $processId = [int64]$processId }
            $recent += [ordered]@{
                id              = [int]$record.Id
                timeCreated     = $record.TimeCreated.ToUniversalTime().ToString('yyyy-MM-ddTHH:mm:ss.fffZ', [Globalization.CultureInfo]::InvariantCulture)
                operation       = $operation
                message         = $message
                clientMachine   = (& $get 'ClientMachine')
                user            = (& $get 'User')
                clientProcessId = $processId
                namespace       = $namespace
                resultCode      = (& $get 'ResultCode')
                query           = $query
            }
        }
    } catch { $errors += @{ area = 'WMI activity log'; message = $_.Exception.Message } }

    [ordered]@{
        service     = $service
        repository  = [ordered]@{ state = $repository }
        cimv2Query  = [ordered]@{ success = $querySuccess; latencyMs = $latency }
        namespaces  = @($namespaces)
        recentErrors = @($recent)
        probeErrors = @($errors)
    }
}

$interpret = {
    param($facts)
    $namespaces = ConvertTo-TelvoraList (Get-TelvoraValue $facts 'namespaces')
    $recent = ConvertTo-TelvoraList (Get-TelvoraValue $facts 'recentErrors')
    $query = Get-TelvoraValue $facts 'cimv2Query' ([ordered]@{})
    $latency = Get-TelvoraValue $query 'latencyMs' 0
    $failures = @($namespaces | Where-Object { -not (Get-TelvoraValue $_ 'accessible' $true) }).Count
    # A basic operating-system query above three seconds is slow for any healthy WMI.
    $slow = ([double]$latency -ge 3000)
    $rawData = [ordered]@{
        service               = (Get-TelvoraValue $facts 'service' ([ordered]@{}))
        repository            = (Get-TelvoraValue $facts 'repository' ([ordered]@{ state = 'Unknown' }))
        cimv2Query            = $query
        slowQuery             = $slow
        namespaceFailureCount = $failures
        namespaces            = $namespaces
        recentErrorCount      = $recent.Count
        recentErrors          = $recent
    }
    $running = Get-TelvoraValue $rawData.service 'running'
    $disabled = Get-TelvoraValue $rawData.service 'disabled'
    $repository = [string](Get-TelvoraValue $rawData.repository 'state' 'Unknown')
    $success = Get-TelvoraValue $query 'success'
    if ($null -eq $running -and $repository -eq 'Unknown' -and $success -ne $true -and $failures -eq $namespaces.Count) {
        # Not even the service manager answered: the computer, not WMI, is what failed.
        return (New-TelvoraUnknownSignal -Id 'wmi.health' -Reason 'Neither the WMI service nor WMI itself could be reached.')
    }
    $status = 'ok'
    $description = 'WMI is running, its repository is consistent and core queries answer normally.'
    if ($running -eq $false -or $disabled -eq $true -or $success -eq $false) {
        $status = 'critical'; $description = 'WMI is unavailable or its core queries fail.'
    } elseif ($repository -eq 'Inconsistent') {
        $status = 'critical'; $description = 'The WMI repository is inconsistent.'
    } elseif ($failures -gt 0 -or $slow -or $repository -eq 'Unknown') {
        $status = 'warning'; $description = 'WMI answers, but with failed namespaces, slow queries or an unverified repository.'
    }
    New-TelvoraSignal -Id 'wmi.health' -Status $status -Description $description -RawData $rawData
}

$result = Invoke-TelvoraCollector -Collector 'wmi-health' -TargetComputerName $TargetComputerName -Probe $probe -Interpret $interpret
Publish-TelvoraCollectorResult -Result $result
