# Instances of the stand-in machine's CIM classes (core/StandInCim.ps1).
function Get-CimInstance {
    [CmdletBinding(DefaultParameterSetName = 'ClassName')]
    param(
        [Parameter(ParameterSetName = 'ClassName', Position = 0, Mandatory = $true)][string]$ClassName,
        [Parameter(ParameterSetName = 'Query', Mandatory = $true)][string]$Query,
        [string]$Namespace = 'root\cimv2',
        [Parameter(ParameterSetName = 'ClassName')][string]$Filter,
        [string[]]$Property,
        [string[]]$ComputerName,
        $CimSession,
        [uint32]$OperationTimeoutSec
    )
    if ($PSCmdlet.ParameterSetName -eq 'Query') {
        if ($Query -notmatch '^\s*SELECT\s+.+?\s+FROM\s+(\w+)(?:\s+WHERE\s+(.+))?\s*$') { throw "Invalid query: $Query" }
        $ClassName = $Matches[1]
        $Filter = $Matches[2]
    }
    Get-StandInCimAnswer -ClassName $ClassName -Namespace $Namespace -Filter $Filter
}
