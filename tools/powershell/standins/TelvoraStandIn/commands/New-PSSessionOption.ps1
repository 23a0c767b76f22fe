# Remoting options as Windows PowerShell takes them (PowerShell 7 off Windows keeps only two of its
# parameters); the stand-in remoting reads none of them.
function New-PSSessionOption {
    [CmdletBinding()]
    param(
        [int]$OpenTimeout,
        [int]$OperationTimeout,
        [int]$CancelTimeout,
        [int]$IdleTimeout,
        [switch]$NoMachineProfile,
        [switch]$SkipCACheck,
        [switch]$SkipCNCheck,
        [switch]$SkipRevocationCheck,
        [int]$MaxConnectionRetryCount
    )
    $option = [pscustomobject]@{
        OpenTimeout      = [TimeSpan]::FromMilliseconds($OpenTimeout)
        OperationTimeout = [TimeSpan]::FromMilliseconds($OperationTimeout)
        CancelTimeout    = [TimeSpan]::FromMilliseconds($CancelTimeout)
        NoMachineProfile = [bool]$NoMachineProfile
    }
    $option.PSObject.TypeNames.Insert(0, 'System.Management.Automation.Remoting.PSSessionOption')
    return $option
}
