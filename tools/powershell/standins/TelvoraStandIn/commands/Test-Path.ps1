# Registry keys of the stand-in machine; every other path is the real file system's.
function Test-Path {
    [CmdletBinding(DefaultParameterSetName = 'Path')]
    param(
        [Parameter(ParameterSetName = 'Path', Position = 0, ValueFromPipeline = $true, ValueFromPipelineByPropertyName = $true)][string[]]$Path,
        [Parameter(ParameterSetName = 'LiteralPath', ValueFromPipelineByPropertyName = $true)][Alias('PSPath')][string[]]$LiteralPath,
        [Microsoft.PowerShell.Commands.TestPathType]$PathType = 'Any',
        [switch]$IsValid
    )
    process {
        foreach ($item in @($Path) + @($LiteralPath)) {
            if ($null -eq $item) { continue }
            if (Test-StandInRegistryPath $item) {
                if ($IsValid) { $true; continue }
                $key = Get-StandInRegistryKey -Path $item
                ($null -ne $key -and $PathType -ne 'Leaf')
            } elseif ($PSCmdlet.ParameterSetName -eq 'LiteralPath') {
                Microsoft.PowerShell.Management\Test-Path -LiteralPath $item -PathType $PathType -IsValid:$IsValid
            } else {
                Microsoft.PowerShell.Management\Test-Path -Path $item -PathType $PathType -IsValid:$IsValid
            }
        }
    }
}
