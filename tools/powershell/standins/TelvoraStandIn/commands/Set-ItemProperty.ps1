# Writes a value into the stand-in machine's registry; file-system items as PowerShell writes them.
function Set-ItemProperty {
    [CmdletBinding(DefaultParameterSetName = 'Path', SupportsShouldProcess = $true)]
    param(
        [Parameter(ParameterSetName = 'Path', Position = 0, ValueFromPipeline = $true)][string[]]$Path,
        [Parameter(ParameterSetName = 'LiteralPath', ValueFromPipelineByPropertyName = $true)][Alias('PSPath')][string[]]$LiteralPath,
        [Parameter(Position = 1, Mandatory = $true)][string]$Name,
        [Parameter(Position = 2)][AllowNull()] $Value,
        [string]$Type,
        [switch]$Force,
        [switch]$PassThru
    )
    process {
        foreach ($item in @($Path) + @($LiteralPath)) {
            if ($null -eq $item) { continue }
            if (-not (Test-StandInRegistryPath $item)) {
                if ($PSCmdlet.ParameterSetName -eq 'LiteralPath') { Microsoft.PowerShell.Management\Set-ItemProperty -LiteralPath $item -Name $Name -Value $Value -Force:$Force -PassThru:$PassThru }
                else { Microsoft.PowerShell.Management\Set-ItemProperty -Path $item -Name $Name -Value $Value -Force:$Force -PassThru:$PassThru }
                continue
            }
            if ($null -eq (Get-StandInRegistryKey -Path $item)) {
                throw (New-Object System.Management.Automation.ItemNotFoundException("Cannot find path '$item' because it does not exist."))
            }
            Set-StandInRegistryValue -Path $item -Name $Name -Value $Value
        }
    }
}
