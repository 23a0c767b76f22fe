# Events of the stand-in machine's logs (core/StandInEvents.ps1). Like Get-WinEvent, finding none
# is an error ("No events were found ..."), which callers with -ErrorAction Stop must expect.
function Get-WinEvent {
    [CmdletBinding()]
    param(
        [Parameter(Mandatory = $true)][hashtable[]]$FilterHashtable,
        [int64]$MaxEvents = 0,
        [switch]$Oldest,
        [string]$ComputerName
    )
    $events = @()
    foreach ($filter in $FilterHashtable) { $events += @(Get-StandInEventAnswer -Filter $filter -MaxEvents $MaxEvents) }
    if ($events.Count -eq 0) {
        $failure = New-Object System.Exception('No events were found that match the specified selection criteria.')
        $PSCmdlet.WriteError((New-Object System.Management.Automation.ErrorRecord($failure, 'NoMatchingEventsFound,Microsoft.PowerShell.Commands.GetWinEventCommand', 'ObjectNotFound', $null)))
        return
    }
    if ($Oldest) { [array]::Reverse($events) }
    $events
}
