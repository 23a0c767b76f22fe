# The remote end of a stand-in Invoke-Command: runs the caller's script block on this stand-in
# machine and hands back its output serialised, as remoting would.
param([Parameter(Mandatory = $true)][string]$RequestFile)
Set-StrictMode -Version Latest
$ErrorActionPreference = 'Stop'
$request = Import-Clixml -LiteralPath $RequestFile
$block = [scriptblock]::Create($request.ScriptBlock)
$arguments = @($request.ArgumentList)
$output = & $block @arguments
Export-Clixml -LiteralPath $request.ResponseFile -InputObject @($output) -Depth 20
