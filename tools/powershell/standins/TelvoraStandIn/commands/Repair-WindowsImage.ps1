# The servicing API's face of DISM: the same component store as dism.exe
# (machine/ComponentStore.ps1), answered as an image object whose ImageHealthState is the
# language-independent state.
function Repair-WindowsImage {
    [CmdletBinding(DefaultParameterSetName = 'Online')]
    param(
        [Parameter(ParameterSetName = 'Online', Mandatory = $true)][switch]$Online,
        [Parameter(ParameterSetName = 'Offline', Mandatory = $true)][string]$Path,
        [switch]$CheckHealth,
        [switch]$ScanHealth,
        [switch]$RestoreHealth,
        [switch]$StartComponentCleanup,
        [switch]$ResetBase,
        [switch]$LimitAccess,
        [string[]]$Source,
        [switch]$NoRestart,
        [string]$LogPath,
        [string]$ScratchDirectory,
        $LogLevel
    )
    Assert-StandInAnswer -Subject @('Repair-WindowsImage')
    if ($PSCmdlet.ParameterSetName -eq 'Offline') {
        throw (New-Object System.Runtime.InteropServices.COMException('The system cannot find the path specified.', -2147024893))
    }
    $state = Get-StandInComponentStoreState
    if ($RestoreHealth) {
        if ($state -eq 'nonRepairable') {
            throw (New-Object System.Runtime.InteropServices.COMException('The source files could not be found. Use the "Source" option to specify the location of the files that are required to restore the feature.', -2146498529))
        }
        if ($state -eq 'repairable') { Set-StandInComponentStoreRestored }
        $state = 'healthy'
    }
    $health = 'Healthy'
    if ($state -eq 'repairable') { $health = 'Repairable' }
    elseif ($state -eq 'nonRepairable') { $health = 'NonRepairable' }
    if (-not $LogPath) { $LogPath = 'C:\WINDOWS\Logs\DISM\dism.log' }
    $image = [pscustomobject]@{
        Path             = ''
        Online           = $true
        ImageHealthState = $health
        RestartNeeded    = $false
        LogPath          = $LogPath
        ScratchDirectory = $ScratchDirectory
        LogLevel         = 'WarningsInfo'
    }
    $image.PSObject.TypeNames.Insert(0, 'Microsoft.Dism.Commands.ImageObject')
    $image
}
