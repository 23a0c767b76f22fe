# The stand-in machine's Defender status (machine/Defender.ps1). Without Defender in charge the
# command fails as Windows does, with the service's error code.
function Get-MpComputerStatus {
    [CmdletBinding()]
    param([Alias('Session')] $CimSession, [int]$ThrottleLimit, [switch]$AsJob)
    Assert-StandInAnswer -Subject @('Get-MpComputerStatus', 'MSFT_MpComputerStatus')
    $status = Get-StandInDefenderStatus -Machine (Get-StandInMachine)
    if ($null -eq $status) {
        throw (New-Object System.Runtime.InteropServices.COMException('Operation failed with the following error: 0x800106ba', -2147417926))
    }
    $object = [pscustomobject]$status
    $object.PSObject.TypeNames.Insert(0, 'Microsoft.Management.Infrastructure.CimInstance#ROOT/Microsoft/Windows/Defender/MSFT_MpComputerStatus')
    return $object
}
