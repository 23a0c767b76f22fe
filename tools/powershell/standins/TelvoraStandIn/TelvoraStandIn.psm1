# Stand-ins for the Windows-only commands of the product's scripts, answering from one stand-in
# machine (core/StandInMachine.ps1). Test support: never shipped with the executable.
Set-StrictMode -Version Latest
# Module loading must not reach the stubs below, which load this module: file commands are named
# with their module.

foreach ($folder in @('core', 'commands', 'machine')) {
    foreach ($file in @(Microsoft.PowerShell.Management\Get-ChildItem -LiteralPath (Join-Path $PSScriptRoot $folder) -Filter '*.ps1' -File | Sort-Object Name)) {
        . $file.FullName
    }
}

Register-StandInType

# Commands that PowerShell 7 on Linux has too (registry paths, remoting, processes) are found
# before any module; runspaces the scan runner opens start from the default session state, whose
# built-in functions come from one table. Stubs under these names, put into that table once per
# process, load this module in each runspace and hand the call to it.
$overridden = @('Get-ItemProperty', 'Set-ItemProperty', 'Test-Path', 'Get-ChildItem', 'Get-Process', 'Invoke-Command', 'New-PSSessionOption', 'New-Object')
if (-not [AppDomain]::CurrentDomain.GetData('TelvoraStandIn.BuiltInsPatched')) {
    $field = [System.Management.Automation.Runspaces.InitialSessionState].GetField('BuiltInFunctions', [Reflection.BindingFlags]'Static,NonPublic')
    $builtIns = $field.GetValue($null)
    $spare = @('cd..', 'cd\', 'cd~', 'Pause', 'oss', 'exec', 'help', 'Clear-Host')
    $slot = 0
    for ($index = 0; $index -lt $builtIns.Length -and $slot -lt $overridden.Count; $index++) {
        if ($spare -notcontains $builtIns[$index].Name) { continue }
        $name = $overridden[$slot++]
        $body = "Import-Module TelvoraStandIn -Global; if (`$MyInvocation.ExpectingInput) { `$input | TelvoraStandIn\$name @args } else { TelvoraStandIn\$name @args }"
        # This module makes objects while it loads: only COM objects are the machine's to answer.
        if ($name -eq 'New-Object') { $body = "if (`$args -notcontains '-ComObject') { Microsoft.PowerShell.Utility\New-Object @args; return }; " + $body }
        $builtIns[$index] = New-Object System.Management.Automation.Runspaces.SessionStateFunctionEntry($name, $body)
    }
    [AppDomain]::CurrentDomain.SetData('TelvoraStandIn.BuiltInsPatched', $true)
}
