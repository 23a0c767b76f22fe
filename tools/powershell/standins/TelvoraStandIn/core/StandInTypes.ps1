# Compiles the .NET stand-ins once (cached by their source's hash) and registers them under the
# names the scripts write.
function Register-StandInType {
    if ('StandInDrives' -as [type]) { return }
    $source = [IO.File]::ReadAllText((Join-Path $PSScriptRoot 'StandInTypes.cs'))
    $hash = [BitConverter]::ToString([Security.Cryptography.SHA256]::Create().ComputeHash([Text.Encoding]::UTF8.GetBytes($source))).Replace('-', '').Substring(0, 16)
    $cache = Join-Path ([Environment]::GetFolderPath('LocalApplicationData')) 'telvora-vuze/standin-types'
    $assembly = Join-Path $cache "StandInTypes-$hash.dll"
    if (-not (Microsoft.PowerShell.Management\Test-Path -LiteralPath $assembly)) {
        [void](New-Item -ItemType Directory -Path $cache -Force)
        $partial = "$assembly.$PID.tmp"
        Add-Type -TypeDefinition $source -OutputAssembly $partial -OutputType Library
        Move-Item -LiteralPath $partial -Destination $assembly -Force
    }
    Add-Type -Path $assembly
    $accelerators = [psobject].Assembly.GetType('System.Management.Automation.TypeAccelerators')
    $names = @{
        'System.IO.DriveInfo'                      = [StandInDriveInfo]
        'IO.DriveInfo'                             = [StandInDriveInfo]
        'Security.Principal.WindowsIdentity'       = [StandInWindowsIdentity]
        'System.Security.Principal.WindowsIdentity' = [StandInWindowsIdentity]
        'Security.Principal.WindowsPrincipal'      = [StandInWindowsPrincipal]
        'System.Security.Principal.WindowsPrincipal' = [StandInWindowsPrincipal]
    }
    foreach ($name in $names.Keys) { [void]$accelerators::Add($name, $names[$name]) }
}
