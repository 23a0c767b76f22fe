# The table of stand-in commands: every command listed here answers from the stand-in machine.
@{
    RootModule        = 'TelvoraStandIn.psm1'
    ModuleVersion     = '1.0.0'
    GUID              = '6f0c1f8e-3c55-4d53-9a41-6f3f0b9f2e10'
    Description       = 'Stand-ins for the Windows-only commands of the Telvora Vuze scripts (test support).'
    PowerShellVersion = '7.4'
    FunctionsToExport = @(
        # Windows-only commands
        'Get-CimInstance'
        'Get-WinEvent'
        'Get-Service'
        'Start-Service'
        'Stop-Service'
        'Set-Service'
        'New-Object'
        'Get-MpComputerStatus'
        'Get-NetFirewallProfile'
        'Confirm-SecureBootUEFI'
        'Repair-WindowsImage'
        # commands PowerShell 7 has too, answered here for the machine's registry, processes and remoting
        'Get-ItemProperty'
        'Set-ItemProperty'
        'Test-Path'
        'Get-ChildItem'
        'Get-Process'
        'Invoke-Command'
        'New-PSSessionOption'
        # what pwsh-standin uses
        'Enter-StandInMachine'
        'Exit-StandInMachine'
    )
    CmdletsToExport   = @()
    AliasesToExport   = @()
    VariablesToExport = @()
}
