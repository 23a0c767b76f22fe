# Windows Management Instrumentation on the stand-in machine: its namespaces (each opens unless the
# model marks it inaccessible), the WMI-Activity log's client failures, and the repository state
# that winmgmt.exe /verifyrepository reads from the fake drive.
$script:WmiNamespaces = @(
    'root', 'root\cimv2', 'root\default', 'root\subscription', 'root\StandardCimv2', 'root\wmi',
    'root\SecurityCenter2', 'root\Microsoft', 'root\Microsoft\Windows', 'root\Microsoft\Windows\Storage',
    'root\Microsoft\Windows\Defender'
)

function Get-StandInWmiModel {
    $wmi = (Get-StandInModel)['wmi']
    if ($null -eq $wmi) { return @{} }
    return $wmi
}

function Get-StandInNamespaceChild {
    # The namespaces directly below one, as __NAMESPACE instances name them; an inaccessible
    # namespace fails with the error the model gives it.
    param([Parameter(Mandatory = $true)][string]$Namespace)
    $wmi = Get-StandInWmiModel
    foreach ($entry in @($wmi['namespaces'])) {
        if ($null -eq $entry -or [string]$entry.namespace -ine $Namespace -or $entry.accessible -ne $false) { continue }
        $message = [string]$entry.error
        if (-not $message) { $message = 'Access denied' }
        if ($message -match 'denied') { throw (New-Object System.UnauthorizedAccessException($message)) }
        throw (New-Object System.InvalidOperationException($message))
    }
    $prefix = $Namespace + '\'
    foreach ($other in $script:WmiNamespaces) {
        if (-not $other.StartsWith($prefix, [StringComparison]::OrdinalIgnoreCase)) { continue }
        $rest = $other.Substring($prefix.Length)
        if ($rest.Contains('\')) { continue }
        [ordered]@{ Name = $rest }
    }
}

foreach ($namespace in $script:WmiNamespaces) {
    Register-StandInCimClass -ClassName '__NAMESPACE' -Namespace $namespace -Instances ([scriptblock]::Create("param(`$Machine) Get-StandInNamespaceChild -Namespace '$namespace'"))
}

Register-StandInEventSource -LogName 'Microsoft-Windows-WMI-Activity/Operational' -Events {
    # Client failures (5858) as the WMI provider writes them: the details in UserData.
    param($Machine)
    $wmi = Get-StandInWmiModel
    foreach ($failure in @($wmi['recentErrors'])) {
        if ($null -eq $failure) { continue }
        $message = [string]$failure.message
        $id = '{00000000-0000-0000-0000-000000000000}'
        if ($message -match 'Id = (\{[0-9A-Fa-f-]+\})') { $id = $Matches[1] }
        @{
            ProviderName = 'Microsoft-Windows-WMI-Activity'
            Id           = $(if ($null -ne $failure.id) { [int]$failure.id } else { 5858 })
            Level        = 2
            TimeCreated  = ConvertFrom-StandInTime $failure.timeCreated
            Message      = $message
            UserData     = @{
                name      = 'Operation_ClientFailure'
                namespace = 'http://manifests.microsoft.com/win/2006/windows/WMI'
                data      = [ordered]@{
                    Id              = $id
                    ClientMachine   = [string]$failure.clientMachine
                    User            = [string]$failure.user
                    ClientProcessId = [string]$failure.clientProcessId
                    Component       = 'Unknown'
                    Operation       = [string]$failure.operation
                    ResultCode      = [string]$failure.resultCode
                    PossibleCause   = 'Unknown'
                }
            }
        }
    }
}

Register-StandInArea -Name 'Wmi' -Prepare {
    # winmgmt.exe reads the verification's outcome here; without the executable (the fault
    # unavailable:winmgmt.exe) starting it fails as a missing file does.
    param($Machine, $Root)
    $wbem = Join-Path $Root 'Windows\System32\wbem'
    $repository = Join-Path $wbem 'Repository'
    [void](New-Item -ItemType Directory -Path $repository -Force)
    $state = 'Consistent'
    $wmi = Get-StandInWmiModel
    if ($null -ne $wmi['repository'] -and $wmi['repository'].state) { $state = [string]$wmi['repository'].state }
    [IO.File]::WriteAllText((Join-Path $repository 'verification.state'), $state)
    if (Test-StandInFault -Kind 'unavailable' -Subject 'winmgmt.exe') {
        Remove-Item -LiteralPath (Join-Path $wbem 'winmgmt.exe') -Force -ErrorAction SilentlyContinue
    }
}
