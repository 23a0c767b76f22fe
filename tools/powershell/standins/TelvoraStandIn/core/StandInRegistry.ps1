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
    $table = @{}
    foreach ($source in $script:RegistrySources) {
        $keys = & $source $machine
        if ($null -eq $keys) { continue }
        foreach ($path in $keys.Keys) {
            $name = ConvertTo-StandInRegistryKeyName $path
            $entry = $table[$name.ToLowerInvariant()]
            if ($null -eq $entry) { $entry = @{ name = $name; values = [ordered]@{} }; $table[$name.ToLowerInvariant()] = $entry }
            foreach ($valueName in $keys[$path].Keys) { $entry.values[$valueName] = $keys[$path][$valueName] }
        }
    }
    if ($machine.Contains('registryWrites') -and $null -ne $machine.registryWrites) {
        foreach ($write in $machine.registryWrites) {
            $entry = $table[$write.key.ToLowerInvariant()]
            if ($null -eq $entry) { $entry = @{ name = $write.key; values = [ordered]@{} }; $table[$write.key.ToLowerInvariant()] = $entry }
            $entry.values[$write.name] = $write.value
        }
    }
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

function ConvertTo-StandInRegistryItem {
    # A key as Get-Item and Get-ChildItem show it: PSChildName, Name, Property, GetValue().
    param([Parameter(Mandatory = $true)] $Entry)
    $values = $Entry.values
    $item = [pscustomobject]@{
        Name        = $Entry.name
        PSChildName = $Entry.name.Split('\')[-1]
        PSPath      = 'Microsoft.PowerShell.Core\Registry::' + $Entry.name
        Property    = @($values.Keys)
        ValueCount  = $values.Count
    }
    $item | Add-Member -MemberType NoteProperty -Name 'StandInValues' -Value $values
    $item | Add-Member -MemberType ScriptMethod -Name GetValue -Value { param($valueName) if ($this.StandInValues.Contains($valueName)) { return $this.StandInValues[$valueName] } return $null }
    $item | Add-Member -MemberType ScriptMethod -Name GetValueNames -Value { return [string[]]@($this.StandInValues.Keys) }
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
