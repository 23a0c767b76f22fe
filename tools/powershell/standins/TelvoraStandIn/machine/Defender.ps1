# Microsoft Defender antivirus on the stand-in machine: MSFT_MpComputerStatus, as
# Get-MpComputerStatus and root\Microsoft\Windows\Defender answer it.
function Get-StandInDefenderStatus {
    # $null when the machine has no Defender to ask (another product in charge).
    param([Parameter(Mandatory = $true)] $Machine)
    $defender = $Machine.model['defender']
    if ($null -eq $defender) { return $null }
    $flag = { param($name) if ($defender.Contains($name) -and $null -ne $defender[$name]) { [bool]$defender[$name] } else { $true } }
    $signatureTime = ConvertFrom-StandInTime $defender['antivirusSignatureLastUpdated']
    $age = [uint32]0
    if ($null -ne $signatureTime) { $age = [uint32][math]::Max(0, [math]::Floor(((Get-StandInNow) - $signatureTime).TotalDays)) }
    $enabled = & $flag 'enabled'
    $realTime = & $flag 'realTimeProtectionEnabled'
    [ordered]@{
        AMEngineVersion                 = [string]$defender['amEngineVersion']
        AMProductVersion                = [string]$defender['amProductVersion']
        AMServiceVersion                = [string]$defender['amProductVersion']
        AMServiceEnabled                = $enabled
        AMRunningMode                   = $(if ($enabled) { 'Normal' } else { 'Not running' })
        AntispywareEnabled              = $enabled
        AntispywareSignatureAge         = $age
        AntispywareSignatureLastUpdated = $(if ($null -ne $signatureTime) { $signatureTime.ToLocalTime() } else { $null })
        AntispywareSignatureVersion     = [string]$defender['antivirusSignatureVersion']
        AntivirusEnabled                = $enabled
        AntivirusSignatureAge           = $age
        AntivirusSignatureLastUpdated   = $(if ($null -ne $signatureTime) { $signatureTime.ToLocalTime() } else { $null })
        AntivirusSignatureVersion       = [string]$defender['antivirusSignatureVersion']
        BehaviorMonitorEnabled          = & $flag 'behaviorMonitorEnabled'
        ComputerState                   = [uint32]0
        DefenderSignaturesOutOfDate     = ($age -ge 7)
        IoavProtectionEnabled           = & $flag 'ioavProtectionEnabled'
        IsTamperProtected               = $enabled
        NISEnabled                      = & $flag 'nisEnabled'
        NISEngineVersion                = [string]$defender['amEngineVersion']
        NISSignatureAge                 = $age
        NISSignatureVersion             = [string]$defender['antivirusSignatureVersion']
        OnAccessProtectionEnabled       = $realTime
        RealTimeProtectionEnabled       = $realTime
        ComputerID                      = [guid]::Empty.ToString().ToUpperInvariant()
    }
}

Register-StandInCimClass -ClassName 'MSFT_MpComputerStatus' -Namespace 'root\Microsoft\Windows\Defender' -Instances {
    param($Machine)
    $status = Get-StandInDefenderStatus -Machine $Machine
    if ($null -ne $status) { $status }
}
