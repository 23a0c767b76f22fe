# Subkeys of the stand-in machine's registry keys; the file system as PowerShell lists it.
function Get-ChildItem {
    [CmdletBinding(DefaultParameterSetName = 'Items')]
    param(
        [Parameter(ParameterSetName = 'Items', Position = 0, ValueFromPipeline = $true, ValueFromPipelineByPropertyName = $true)][string[]]$Path,
        [Parameter(ParameterSetName = 'LiteralItems', ValueFromPipelineByPropertyName = $true)][Alias('PSPath')][string[]]$LiteralPath,
        [Parameter(Position = 1)][string]$Filter,
        [string[]]$Include,
        [string[]]$Exclude,
        [switch]$Recurse,
        [uint32]$Depth,
        [switch]$Force,
        [switch]$Name,
        [switch]$File,
        [switch]$Directory,
        [switch]$Hidden,
        [switch]$FollowSymlink
    )
    process {
        $items = @(@($Path) + @($LiteralPath) | Where-Object { $null -ne $_ })
        if ($items.Count -eq 0) { $items = @('.') }
        foreach ($item in $items) {
            if (Test-StandInRegistryPath $item) {
                if ($null -eq (Get-StandInRegistryKey -Path $item)) {
                    $failure = New-Object System.Management.Automation.ItemNotFoundException("Cannot find path '$item' because it does not exist.")
                    $PSCmdlet.WriteError((New-Object System.Management.Automation.ErrorRecord($failure, 'PathNotFound,Microsoft.PowerShell.Commands.GetChildItemCommand', 'ObjectNotFound', $item)))
                    continue
                }
                foreach ($child in (Get-StandInRegistrySubkey -Path $item)) {
                    if ($Name) { $child.name.Split('\')[-1] } else { ConvertTo-StandInRegistryItem -Entry $child }
                }
                continue
            }
            $forward = @{}
            foreach ($key in $PSBoundParameters.Keys) { if ($key -notin @('Path', 'LiteralPath')) { $forward[$key] = $PSBoundParameters[$key] } }
            if ($PSCmdlet.ParameterSetName -eq 'LiteralItems') { Microsoft.PowerShell.Management\Get-ChildItem -LiteralPath $item @forward }
            else { Microsoft.PowerShell.Management\Get-ChildItem -Path $item @forward }
        }
    }
}
