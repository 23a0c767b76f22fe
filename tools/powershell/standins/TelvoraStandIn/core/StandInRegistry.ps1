# The registry of the stand-in machine: keys the areas describe, plus what scripts wrote.
function Test-StandInRegistryPath {
    param([AllowNull()][string]$Path)
    if (-not $Path) { return $false }
    return ($Path -match '^(Microsoft\.PowerShell\.Core\\)?(Registry::|HKLM:|HKCU:|HKU:|HKEY_)')
}

function ConvertTo-StandInRegistryKeyName {
    # One spelling for every way of writing a key: HKEY_LOCAL_MACHINE\Software\...
    param([Parameter(Mandatory = $true)][string]$Path)
    $name = $Path -replace '^Microsoft\.PowerShell\.Core\\', '' -replace '^Registry::', ''
    $name = $name -replace '^HKLM:\\?', 'HKEY_LOCAL_MACHINE\' -replace '^HKCU:\\?', 'HKEY_CURRENT_USER\' -replace '^HKU:\\?', 'HKEY_USERS\'
    return $name.Replace('/', '\').TrimEnd('\')
}

function Get-StandInRegistryTable {
    $machine = Get-StandInMachine
    # Built once until the machine changes: a scan reads the registry often, and large machines
    # describe thousands of keys.
    $cached = $machine['standInRegistryTable']
    if ($null -ne $cached) { return $cached }
    $table = @{}
    foreach ($source in $script:RegistrySources) {
        $keys = & $source $machine
        if ($null -eq $keys) { continue }
        foreach ($path in $keys.Keys) {
            $name = $path
            if (-not $path.StartsWith('HKEY_')) { $name = ConvertTo-StandInRegistryKeyName $path }
            $lower = $name.ToLowerInvariant()
            $entry = $table[$lower]
            if ($null -eq $entry) { $entry = @{ name = $name; values = [ordered]@{} }; $table[$lower] = $entry }
            $values = $keys[$path]
            foreach ($valueName in $values.Keys) { $entry.values[$valueName] = $values[$valueName] }
        }
    }
    if ($machine.Contains('registryWrites') -and $null -ne $machine.registryWrites) {
        foreach ($write in $machine.registryWrites) {
            $entry = $table[$write.key.ToLowerInvariant()]
            if ($null -eq $entry) { $entry = @{ name = $write.key; values = [ordered]@{} }; $table[$write.key.ToLowerInvariant()] = $entry }
            $entry.values[$write.name] = $write.value
        }
    }
    [System.Threading.Monitor]::Enter($machine.SyncRoot)
    try { $machine['standInRegistryTable'] = $table } finally { [System.Threading.Monitor]::Exit($machine.SyncRoot) }
    return $table
}

function Get-StandInRegistryKey {
    # The key's values, or $null when neither it nor any key below it exists.
    param([Parameter(Mandatory = $true)][string]$Path)
    Assert-StandInAnswer -Subject @('Registry')
    $name = ConvertTo-StandInRegistryKeyName $Path
    $table = Get-StandInRegistryTable
    $entry = $table[$name.ToLowerInvariant()]
    if ($null -ne $entry) { return $entry }
    $prefix = $name.ToLowerInvariant() + '\'
    foreach ($key in $table.Keys) { if ($key.StartsWith($prefix)) { return @{ name = $name; values = [ordered]@{} } } }
    return $null
}

function Get-StandInRegistrySubkey {
    param([Parameter(Mandatory = $true)][string]$Path)
    Assert-StandInAnswer -Subject @('Registry')
    $name = ConvertTo-StandInRegistryKeyName $Path
    $prefix = $name.ToLowerInvariant() + '\'
    $table = Get-StandInRegistryTable
    $children = [ordered]@{}
    foreach ($key in ($table.Keys | Sort-Object)) {
        if (-not $key.StartsWith($prefix)) { continue }
        $child = $table[$key].name.Substring($prefix.Length).Split('\')[0]
        $childName = $name + '\' + $child
        if (-not $children.Contains($childName.ToLowerInvariant())) {
            $entry = $table[$childName.ToLowerInvariant()]
            if ($null -eq $entry) { $entry = @{ name = $childName; values = [ordered]@{} } }
            $children[$childName.ToLowerInvariant()] = $entry
        }
    }
    return @($children.Values)
}

function Set-StandInRegistryValue {
    param([Parameter(Mandatory = $true)][string]$Path, [Parameter(Mandatory = $true)][string]$Name, [AllowNull()] $Value)
    Assert-StandInAnswer -Subject @('Registry', 'Set-ItemProperty')
    $machine = Get-StandInMachine
    if (-not ($machine.Contains('registryWrites')) -or $null -eq $machine.registryWrites) { $machine['registryWrites'] = New-Object System.Collections.ArrayList }
    [void]$machine.registryWrites.Add(@{ key = (ConvertTo-StandInRegistryKeyName $Path); name = $Name; value = $Value })
    Set-StandInMachineChanged
}

# The methods of a key, declared once per runspace: members added to each of thousands of keys
# made listing a large Uninstall or Services key take minutes.
Update-TypeData -TypeName 'TelvoraStandIn.RegistryKey' -MemberType ScriptMethod -MemberName GetValue -Value { param($valueName) if ($this.StandInValues.Contains($valueName)) { return $this.StandInValues[$valueName] } return $null } -Force
Update-TypeData -TypeName 'TelvoraStandIn.RegistryKey' -MemberType ScriptMethod -MemberName GetValueNames -Value { return [string[]]@($this.StandInValues.Keys) } -Force

function ConvertTo-StandInRegistryItem {
    # A key as Get-Item and Get-ChildItem show it: PSChildName, Name, Property, GetValue().
    param([Parameter(Mandatory = $true)] $Entry)
    $values = $Entry.values
    $item = [pscustomobject]@{
        Name          = $Entry.name
        PSChildName   = $Entry.name.Split('\')[-1]
        PSPath        = 'Microsoft.PowerShell.Core\Registry::' + $Entry.name
        Property      = @($values.Keys)
        ValueCount    = $values.Count
        StandInValues = $values
    }
    $item.PSObject.TypeNames.Insert(0, 'TelvoraStandIn.RegistryKey')
    $item.PSObject.TypeNames.Insert(0, 'Microsoft.Win32.RegistryKey')
    return $item
}

function ConvertTo-StandInRegistryProperties {
    # A key's values as Get-ItemProperty shows them.
    param([Parameter(Mandatory = $true)] $Entry, [string[]]$Name)
    $properties = [ordered]@{}
    foreach ($key in $Entry.values.Keys) {
        if ($Name -and -not ($Name | Where-Object { $_ -ieq $key })) { continue }
        $properties[$key] = $Entry.values[$key]
    }
    $properties['PSPath'] = 'Microsoft.PowerShell.Core\Registry::' + $Entry.name
    $properties['PSChildName'] = $Entry.name.Split('\')[-1]
    return [pscustomobject]$properties
}
