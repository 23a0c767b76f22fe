# Standalone check: an adapter is up with an IPv4 address, a gateway and DNS servers.
[CmdletBinding()]
param(
    [string]$TargetComputerName = 'localhost'
)

Set-StrictMode -Version Latest
$ErrorActionPreference = 'Stop'
$ProgressPreference = 'SilentlyContinue'
$WarningPreference = 'SilentlyContinue'

$scriptsRoot = Split-Path -Parent $PSScriptRoot
. (Join-Path $scriptsRoot 'common\TelvoraJson.ps1')
. (Join-Path $scriptsRoot 'common\TelvoraRemote.ps1')
. (Join-Path $scriptsRoot 'common\TelvoraSignal.ps1')
. (Join-Path $PSScriptRoot 'common\New-DiagnosticResult.ps1')
. (Join-Path $PSScriptRoot 'common\Test-WindowsService.ps1')

$result = Invoke-DiagnosticCheck -Check 'network' -Body {
    $facts = Invoke-TelvoraTargetScript -TargetComputerName $TargetComputerName -ScriptBlock {
        $configs = @(Get-CimInstance -ClassName Win32_NetworkAdapterConfiguration -Filter 'IPEnabled=TRUE')
        $ipv4 = @($configs | Where-Object { @($_.IPAddress | Where-Object { $_ -match '^\d+\.\d+\.\d+\.\d+$' -and $_ -notmatch '^169\.254\.' }).Count -gt 0 }).Count
        $gateways = @($configs | Where-Object { @($_.DefaultIPGateway | Where-Object { $_ }).Count -gt 0 }).Count
        $dns = @($configs | ForEach-Object { @($_.DNSServerSearchOrder) } | Where-Object { $_ } | Select-Object -Unique).Count
        @{ ipv4 = $ipv4; gateways = $gateways; dns = $dns }
    }
    $details = [ordered]@{ ipv4ConfigurationCount = (Get-TelvoraValue $facts 'ipv4' 0); gatewayCount = (Get-TelvoraValue $facts 'gateways' 0); dnsServerCount = (Get-TelvoraValue $facts 'dns' 0) }
    if ($details.ipv4ConfigurationCount -eq 0) { New-DiagnosticResult -Check 'network' -Status 'fail' -Summary 'No adapter has a usable IPv4 address.' -Details $details }
    elseif ($details.dnsServerCount -eq 0 -or $details.gatewayCount -eq 0) { New-DiagnosticResult -Check 'network' -Status 'warn' -Summary 'A gateway or DNS server is missing.' -Details $details }
    else { New-DiagnosticResult -Check 'network' -Status 'pass' -Summary 'IPv4, gateway and DNS are configured.' -Details $details }
}

Publish-DiagnosticResult -Result $result
