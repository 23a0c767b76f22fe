# Remoting to a named computer: the name reaches a stand-in machine as it reaches a simulated one
# (profile, alias or computer name; anything else is unreachable), and the script block runs in
# a separate stand-in process for that machine, its output coming back deserialised.
function Invoke-Command {
    [CmdletBinding()]
    param(
        [Parameter(Position = 0)][scriptblock]$ScriptBlock,
        [string[]]$ComputerName,
        [object[]]$ArgumentList = @(),
        $SessionOption,
        $Credential,
        [switch]$NoNewScope
    )
    if (-not $ComputerName) {
        if ($NoNewScope) { return (. $ScriptBlock @ArgumentList) }
        return (& $ScriptBlock @ArgumentList)
    }
    foreach ($computer in $ComputerName) {
        $remote = ConvertFrom-Json -InputObject (Invoke-StandInSimulator -Arguments @('--standin-machine', $computer)) -AsHashtable
        if (-not $remote.reachable -or (Test-StandInFault -Kind 'unavailable' -Subject 'WinRM')) {
            throw (New-Object System.Management.Automation.Remoting.PSRemotingTransportException("Connecting to remote server $computer failed with the following error message : WinRM cannot complete the operation. Verify that the specified computer name is valid, that the computer is accessible over the network, and that a firewall exception for the WinRM service is enabled and allows access from this computer."))
        }
        if (Test-StandInFault -Kind 'access-denied' -Subject 'WinRM') {
            throw (New-Object System.Management.Automation.Remoting.PSRemotingTransportException("Connecting to remote server $computer failed with the following error message : Access is denied."))
        }
        $exchange = Join-Path ([IO.Path]::GetTempPath()) ('telvora-standin-remote-' + [guid]::NewGuid().ToString('N'))
        [void](New-Item -ItemType Directory -Path $exchange)
        try {
            $requestFile = Join-Path $exchange 'request.xml'
            $responseFile = Join-Path $exchange 'response.xml'
            Export-Clixml -LiteralPath $requestFile -Depth 20 -InputObject @{ ScriptBlock = $ScriptBlock.ToString(); ArgumentList = $ArgumentList; ResponseFile = $responseFile }
            $info = New-Object System.Diagnostics.ProcessStartInfo
            $info.FileName = $env:TELVORA_STANDIN_LAUNCHER
            foreach ($argument in @('-NoProfile', '-NonInteractive', '-ExecutionPolicy', 'Bypass', '-File', (Join-Path $PSScriptRoot '..\..\Invoke-StandInRemote.ps1'), '-RequestFile', $requestFile)) { $info.ArgumentList.Add($argument) }
            $info.UseShellExecute = $false
            $info.RedirectStandardOutput = $true
            $info.RedirectStandardError = $true
            $info.Environment['TELVORA_STANDIN_PROFILE'] = $computer
            $info.Environment['TELVORA_STANDIN_SHARED_RUN'] = Get-StandInRemoteRunDirectory -ComputerName $computer
            $process = [System.Diagnostics.Process]::Start($info)
            $errorText = $process.StandardError.ReadToEndAsync()
            [void]$process.StandardOutput.ReadToEnd()
            $process.WaitForExit()
            if ($process.ExitCode -ne 0 -or -not (Test-Path -LiteralPath $responseFile)) {
                throw (New-Object System.Management.Automation.RemoteException(([string]$errorText.Result).Trim()))
            }
            Import-Clixml -LiteralPath $responseFile
        } finally {
            Remove-Item -LiteralPath $exchange -Recurse -Force -ErrorAction SilentlyContinue
        }
    }
}

function Get-StandInRemoteRunDirectory {
    # One prepared drive per remote computer for the life of this process, whichever runspace calls.
    param([Parameter(Mandatory = $true)][string]$ComputerName)
    $runs = [AppDomain]::CurrentDomain.GetData('TelvoraStandIn.RemoteRuns')
    if ($null -eq $runs) {
        [System.Threading.Monitor]::Enter([AppDomain]::CurrentDomain)
        try {
            $runs = [AppDomain]::CurrentDomain.GetData('TelvoraStandIn.RemoteRuns')
            if ($null -eq $runs) {
                $runs = New-Object 'System.Collections.Concurrent.ConcurrentDictionary[string,string]'
                [AppDomain]::CurrentDomain.SetData('TelvoraStandIn.RemoteRuns', $runs)
            }
        } finally {
            [System.Threading.Monitor]::Exit([AppDomain]::CurrentDomain)
        }
    }
    $key = $ComputerName.Trim().ToLowerInvariant()
    $candidate = Join-Path ([IO.Path]::GetTempPath()) ('telvora-standin-remote-' + [guid]::NewGuid().ToString('N'))
    $directory = $runs.GetOrAdd($key, $candidate)
    if ($directory -eq $candidate) { [StandInCleanup]::DeleteOnExit($directory) }
    return $directory
}
