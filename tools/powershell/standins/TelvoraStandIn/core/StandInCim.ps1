# CIM classes of the stand-in machine, with the subset of WQL filters the scripts write:
# comparisons (=, <>, !=) of a property with a quoted text, a number, TRUE or FALSE, joined by
# AND and OR.
function Test-StandInWqlCondition {
    param($Instance, [string]$Condition)
    if ($Condition -notmatch '^\s*(\w+)\s*(=|<>|!=)\s*(.+?)\s*$') { throw "Invalid query: $Condition" }
    $name = $Matches[1]; $operator = $Matches[2]; $literal = $Matches[3]
    $actual = $null
    if ($Instance.Contains($name)) { $actual = $Instance[$name] }
    if ($literal -match "^'(.*)'$") { $expected = $Matches[1] }
    elseif ($literal -ieq 'TRUE') { $expected = $true }
    elseif ($literal -ieq 'FALSE') { $expected = $false }
    else { $expected = [double]::Parse($literal, [Globalization.CultureInfo]::InvariantCulture) }
    $equal = $false
    if ($null -ne $actual) {
        if ($expected -is [bool]) { $equal = ([bool]$actual -eq $expected) }
        elseif ($expected -is [double]) { $equal = ([double]$actual -eq $expected) }
        else { $equal = ([string]$actual -ieq [string]$expected) }
    }
    if ($operator -eq '=') { return $equal }
    return (-not $equal)
}

function Test-StandInWqlFilter {
    param($Instance, [string]$Filter)
    if (-not $Filter) { return $true }
    foreach ($alternative in ($Filter -split '\s+OR\s+')) {
        $all = $true
        foreach ($condition in ($alternative -split '\s+AND\s+')) {
            if (-not (Test-StandInWqlCondition -Instance $Instance -Condition $condition)) { $all = $false; break }
        }
        if ($all) { return $true }
    }
    return $false
}

function Get-StandInCimAnswer {
    param([Parameter(Mandatory = $true)][string]$ClassName, [string]$Namespace, [string]$Filter)
    if (-not $Namespace) { $Namespace = 'root\cimv2' }
    $Namespace = $Namespace.Replace('/', '\')
    Assert-StandInAnswer -Subject @($ClassName, 'Get-CimInstance')
    $class = $script:CimClasses[($Namespace + ':' + $ClassName).ToLowerInvariant()]
    if ($null -eq $class) {
        $known = @($script:CimClasses.Values | Where-Object { $_.namespace -ieq $Namespace })
        if ($known.Count -eq 0 -and $Namespace -ine 'root\cimv2') { throw (New-Object System.Management.Automation.ItemNotFoundException("Invalid namespace `"$Namespace`" (0x8004100E).")) }
        throw (New-Object System.Management.Automation.ItemNotFoundException("Invalid class `"$ClassName`" (0x80041010)."))
    }
    $machine = Get-StandInMachine
    # The filter goes along as a hint for classes with many instances; it is applied here anyway.
    foreach ($instance in @(& $class.instances $machine $Filter)) {
        if ($null -eq $instance) { continue }
        if (-not (Test-StandInWqlFilter -Instance $instance -Filter $Filter)) { continue }
        $object = [pscustomobject]$instance
        $object.PSObject.TypeNames.Insert(0, "Microsoft.Management.Infrastructure.CimInstance#$($Namespace.Replace('\', '/'))/$($class.className)")
        $object
    }
}
