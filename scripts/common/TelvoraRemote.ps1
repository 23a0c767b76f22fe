# Runs a self-contained probe on the target computer: in this process for the local machine,
# through PowerShell remoting for any other name. Remote results travel as JSON text so that no
# remoting metadata (PSComputerName, RunspaceId) leaks into the documents.
Set-StrictMode -Version Latest

function Get-TelvoraNormalizedTarget {
    param([AllowNull()][string]$TargetComputerName)
    if ($null -eq $TargetComputerName) { return 'localhost' }
    $name = $TargetComputerName.Trim()
    if ($name.Length -eq 0) { return 'localhost' }
    return $name
}

function Test-TelvoraLocalTarget {
    param([AllowNull()][string]$TargetComputerName)
    if ($null -eq $TargetComputerName) { return $true }
    $name = $TargetComputerName.Trim().TrimEnd('.').ToLowerInvariant()
    if ($name.Length -eq 0) { return $true }
    if (@('localhost', '127.0.0.1', '::1') -contains $name) { return $true }
    $computer = ''
    if ($env:COMPUTERNAME) { $computer = $env:COMPUTERNAME.Trim().TrimEnd('.').ToLowerInvariant() }
    if ($computer.Length -gt 0 -and $name -eq $computer) { return $true }
    $domain = ''
    if ($env:USERDNSDOMAIN) { $domain = $env:USERDNSDOMAIN.Trim().TrimEnd('.').ToLowerInvariant() }
    if ($computer.Length -gt 0 -and $domain.Length -gt 0 -and $name -eq "$computer.$domain") { return $true }
    return $false
}

function Get-TelvoraScanTarget {
    # The payload's target follows the page's own rule: only blank, "." and localhost are local.
    param([AllowNull()][string]$TargetComputerName)
    $name = Get-TelvoraNormalizedTarget -TargetComputerName $TargetComputerName
    if ($name -eq '.' -or $name -ieq 'localhost') {
        return [ordered]@{ type = 'local'; computerName = 'localhost' }
    }
    return [ordered]@{ type = 'remote'; computerName = $name }
}

function Invoke-TelvoraTargetScript {
    param(
        [AllowNull()][string]$TargetComputerName,
        [Parameter(Mandatory = $true)][scriptblock]$ScriptBlock,
        [object[]]$ArgumentList = @(),
        [int]$TimeoutSeconds = 90
    )
    if (Test-TelvoraLocalTarget -TargetComputerName $TargetComputerName) {
        return (& $ScriptBlock @ArgumentList)
    }
    $computer = Get-TelvoraNormalizedTarget -TargetComputerName $TargetComputerName
    # Bounded open and operation times: an unreachable computer fails instead of hanging the scan.
    $option = New-PSSessionOption -OpenTimeout 15000 -OperationTimeout ($TimeoutSeconds * 1000) -CancelTimeout 5000 -NoMachineProfile
    $transport = {
        param($probeText, $probeArguments)
        $probe = [scriptblock]::Create($probeText)
        # Arguments arrive deserialised; a plain array splats positionally.
        $values = @($probeArguments)
        $value = & $probe @values
        ConvertTo-Json -InputObject $value -Depth 16 -Compress
    }
    $json = Invoke-Command -ComputerName $computer -ScriptBlock $transport -ArgumentList @($ScriptBlock.ToString(), $ArgumentList) -SessionOption $option -ErrorAction Stop
    if ($null -eq $json) { throw (New-Object System.InvalidOperationException("The remote computer $computer returned no data.")) }
    return (ConvertFrom-Json -InputObject ([string]$json))
}

function Get-TelvoraTargetComputerName {
    # The payload names the machine as it names itself, not as the user typed it.
    param([AllowNull()][string]$TargetComputerName)
    try {
        $name = Invoke-TelvoraTargetScript -TargetComputerName $TargetComputerName -TimeoutSeconds 30 -ScriptBlock { $env:COMPUTERNAME }
        if ($name -and ([string]$name).Trim().Length -gt 0) { return ([string]$name).Trim() }
    } catch {
        # Unreachable targets keep the typed name; the collectors report the limitation.
    }
    if (Test-TelvoraLocalTarget -TargetComputerName $TargetComputerName) {
        if ($env:COMPUTERNAME) { return $env:COMPUTERNAME }
    }
    return (Get-TelvoraNormalizedTarget -TargetComputerName $TargetComputerName)
}

function Get-TelvoraLimitationCategory {
    # Maps a failure to the limitation categories the payload understands.
    param([AllowNull()] $Failure)
    $text = ''
    $typeName = ''
    if ($Failure -is [System.Management.Automation.ErrorRecord]) {
        $text = [string]$Failure.Exception.Message
        $typeName = $Failure.Exception.GetType().FullName
        if ($Failure.FullyQualifiedErrorId) { $text = $text + ' ' + $Failure.FullyQualifiedErrorId }
    } elseif ($Failure -is [System.Exception]) {
        $text = [string]$Failure.Message
        $typeName = $Failure.GetType().FullName
    } elseif ($null -ne $Failure) {
        $text = [string]$Failure
    }
    if ($typeName -match 'UnauthorizedAccess' -or $text -match 'Access is denied|access denied|0x80070005|AccessDenied|requires elevation|elevated permissions|Elevated permissions') { return 'accessDenied' }
    if ($typeName -match 'Timeout' -or $text -match 'timed out|timeout') { return 'timeout' }
    if ($typeName -match 'CommandNotFound|PSRemotingTransport' -or
        $text -match 'not recognized as the name|cannot find|could not be found|does not exist|Invalid class|Invalid namespace|RPC server is unavailable|WinRM|cannot connect|unreachable|not supported|0x800706BA|0x8004100E|0x80041010') {
        return 'unavailable'
    }
    if ($typeName -match 'Format|InvalidCast|Json|ArgumentException') { return 'invalidOutput' }
    return 'collectorReportedError'
}

function Get-TelvoraFailureMessage {
    param([AllowNull()] $Failure)
    if ($Failure -is [System.Management.Automation.ErrorRecord]) { return ([string]$Failure.Exception.Message).Trim() }
    if ($Failure -is [System.Exception]) { return ([string]$Failure.Message).Trim() }
    if ($null -eq $Failure) { return 'Unknown failure.' }
    return ([string]$Failure).Trim()
}
