# Broken answers on demand: TELVORA_STANDIN_FAULT lists "kind:subject" entries, comma-separated,
# where the subject is a command, a CIM class, an event log or an executable:
#   access-denied:SUBJECT  the subject refuses access
#   unavailable:SUBJECT    the class, command or facility does not exist on this machine
#   throws:SUBJECT         the subject fails with an unexpected error
#   hang:SUBJECT           the subject never answers
#   empty:LOGNAME          the event log holds no events
#   exit:EXECUTABLE=CODE   the executable fails with that exit code
function Test-StandInFault {
    param([Parameter(Mandatory = $true)][string]$Kind, [Parameter(Mandatory = $true)][string]$Subject)
    foreach ($entry in ([string]$env:TELVORA_STANDIN_FAULT).Split(',')) {
        $parts = $entry.Trim().Split(':', 2)
        if ($parts.Count -eq 2 -and $parts[0] -ieq $Kind -and ($parts[1].Split('=')[0]) -ieq $Subject) { return $true }
    }
    return $false
}

function Get-StandInFaultValue {
    param([Parameter(Mandatory = $true)][string]$Kind, [Parameter(Mandatory = $true)][string]$Subject)
    foreach ($entry in ([string]$env:TELVORA_STANDIN_FAULT).Split(',')) {
        $parts = $entry.Trim().Split(':', 2)
        if ($parts.Count -eq 2 -and $parts[0] -ieq $Kind) {
            $pair = $parts[1].Split('=', 2)
            if ($pair[0] -ieq $Subject -and $pair.Count -eq 2) { return $pair[1] }
        }
    }
    return $null
}

function Assert-StandInAnswer {
    # Raises what Windows raises for the faults asked of this subject; a machine that cannot be
    # reached answers nothing.
    param([Parameter(Mandatory = $true)][string[]]$Subject)
    if (-not (Get-StandInMachine).reachable) {
        throw (New-Object System.Runtime.InteropServices.COMException('The RPC server is unavailable. (Exception from HRESULT: 0x800706BA)'))
    }
    foreach ($name in $Subject) {
        if (Test-StandInFault -Kind 'access-denied' -Subject $name) {
            throw (New-Object System.UnauthorizedAccessException('Access is denied. (Exception from HRESULT: 0x80070005 (E_ACCESSDENIED))'))
        }
        if (Test-StandInFault -Kind 'unavailable' -Subject $name) {
            throw (New-Object System.Management.Automation.ItemNotFoundException("Invalid class `"$name`" (0x80041010): the facility does not exist on this computer."))
        }
        if (Test-StandInFault -Kind 'throws' -Subject $name) {
            throw (New-Object System.InvalidOperationException("$name failed unexpectedly."))
        }
        if (Test-StandInFault -Kind 'hang' -Subject $name) {
            Start-Sleep -Seconds 3600
        }
    }
}
