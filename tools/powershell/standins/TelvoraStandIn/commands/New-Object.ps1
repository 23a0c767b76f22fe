# COM objects of the stand-in machine (-ComObject, which PowerShell has only on Windows); every
# other object is made by PowerShell's own New-Object.
function New-Object {
    [CmdletBinding(DefaultParameterSetName = 'Net')]
    param(
        [Parameter(ParameterSetName = 'Net', Position = 0, Mandatory = $true)][string]$TypeName,
        [Parameter(ParameterSetName = 'Net', Position = 1)][Alias('Args')][object[]]$ArgumentList,
        [Parameter(ParameterSetName = 'Com', Position = 0, Mandatory = $true)][string]$ComObject,
        [Parameter(ParameterSetName = 'Com')][switch]$Strict,
        [System.Collections.IDictionary]$Property
    )
    if ($PSCmdlet.ParameterSetName -eq 'Net') {
        # Written whole: a new collection is one object, not its (missing) elements.
        $PSCmdlet.WriteObject((Microsoft.PowerShell.Utility\New-Object @PSBoundParameters), $false)
        return
    }
    $object = New-StandInUpdateComObject -ProgId $ComObject
    if ($null -eq $object) {
        throw (New-Object System.Runtime.InteropServices.COMException("Retrieving the COM class factory for component with CLSID {00000000-0000-0000-0000-000000000000} failed due to the following error: 80040154 Class not registered (0x80040154 (REGDB_E_CLASSNOTREG)).", -2147221164))
    }
    if ($Property) { foreach ($key in $Property.Keys) { $object.$key = $Property[$key] } }
    return $object
}
