# Result record of one standalone diagnostic check, and how a check hands it over.
Set-StrictMode -Version Latest

function New-DiagnosticResult {
    param(
        [Parameter(Mandatory = $true)][string]$Check,
        [Parameter(Mandatory = $true)][ValidateSet('pass', 'warn', 'fail', 'unknown')][string]$Status,
        [Parameter(Mandatory = $true)][string]$Summary,
        [AllowNull()] $Details = $null
    )
    return [ordered]@{
        schemaVersion = '1.0'
        check         = $Check
        status        = $Status
        summary       = $Summary
        checkedAt     = (Get-TelvoraTimestamp)
        details       = $Details
    }
}

function Invoke-DiagnosticCheck {
    # A check never throws: a failure becomes an "unknown" result that says why.
    param([Parameter(Mandatory = $true)][string]$Check, [Parameter(Mandatory = $true)][scriptblock]$Body)
    try {
        return (& $Body)
    } catch {
        return (New-DiagnosticResult -Check $Check -Status 'unknown' -Summary ('The check could not run: ' + (Get-TelvoraFailureMessage $_)))
    }
}

function Publish-DiagnosticResult {
    # Run by run-diagnostics.ps1 the result travels as an object; run alone, the check prints it.
    param([Parameter(Mandatory = $true)] $Result)
    $mode = Get-Variable -Name TelvoraDiagnosticMode -Scope Global -ValueOnly -ErrorAction SilentlyContinue
    if ($mode -eq 'object') { return $Result }
    Write-TelvoraDocument -Document $Result
}
