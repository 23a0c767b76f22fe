# The stand-in machine's processes when an area describes them (Register-StandInProcessList);
# otherwise this computer's own.
function Get-Process {
    [CmdletBinding()]
    param([Parameter(Position = 0)][string[]]$Name, [int[]]$Id)
    if ($null -eq $script:ProcessSource) { return (Microsoft.PowerShell.Management\Get-Process @PSBoundParameters) }
    Assert-StandInAnswer -Subject @('Get-Process')
    foreach ($process in @(& $script:ProcessSource (Get-StandInMachine))) {
        if ($Name -and -not ($Name | Where-Object { $process.ProcessName -like $_ })) { continue }
        if ($Id -and $Id -notcontains [int]$process.Id) { continue }
        $object = [pscustomobject]$process
        $object.PSObject.TypeNames.Insert(0, 'System.Diagnostics.Process')
        $object
    }
}
