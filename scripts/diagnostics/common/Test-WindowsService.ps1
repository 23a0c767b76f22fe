# State of one Windows service on the target, compared with what it should be.
Set-StrictMode -Version Latest

function Test-WindowsService {
    param(
        [AllowNull()][string]$TargetComputerName,
        [Parameter(Mandatory = $true)][string]$Name,
        [switch]$MustRun
    )
    $probe = {
        param($serviceName)
        $service = Get-CimInstance -ClassName Win32_Service -Filter "Name='$serviceName'"
        if ($null -eq $service) { return @{ exists = $false; startMode = $null; state = $null } }
        return @{ exists = $true; startMode = [string]$service.StartMode; state = [string]$service.State }
    }
    $facts = Invoke-TelvoraTargetScript -TargetComputerName $TargetComputerName -ScriptBlock $probe -ArgumentList @($Name) -TimeoutSeconds 60
    $exists = [bool](Get-TelvoraValue $facts 'exists' $false)
    $startMode = Get-TelvoraValue $facts 'startMode'
    $state = Get-TelvoraValue $facts 'state'
    $healthy = $exists -and $startMode -ne 'Disabled'
    if ($MustRun) { $healthy = $healthy -and $state -eq 'Running' }
    return [ordered]@{ name = $Name; exists = $exists; startMode = $startMode; state = $state; healthy = $healthy }
}
