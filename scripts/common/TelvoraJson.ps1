# JSON output shared by every script that prints a document on standard output.
Set-StrictMode -Version Latest

# Windows PowerShell 5.1 can serialise arrays as {"value":[...],"Count":n} when System.Array carries
# extended type data; removing it keeps lists as plain JSON arrays.
Remove-TypeData -TypeName System.Array -ErrorAction SilentlyContinue

$script:TelvoraJsonDepth = 16

function ConvertTo-TelvoraIsoTime {
    param([AllowNull()] $Value)
    if ($null -eq $Value) { return $null }
    try {
        $time = [datetime]$Value
        if ($time.Year -lt 1971) { return $null }
        return $time.ToUniversalTime().ToString('yyyy-MM-ddTHH:mm:ss.fffZ', [Globalization.CultureInfo]::InvariantCulture)
    } catch {
        return $null
    }
}

function Get-TelvoraTimestamp {
    return (ConvertTo-TelvoraIsoTime -Value (Get-Date))
}

function ConvertTo-TelvoraJson {
    param([AllowNull()] $InputObject)
    if ($null -eq $InputObject) { return 'null' }
    return (ConvertTo-Json -InputObject $InputObject -Depth $script:TelvoraJsonDepth -Compress)
}

function Write-TelvoraDocument {
    # Bytes go straight to the standard output stream: no console encoding, no line wrapping, no BOM.
    param([Parameter(Mandatory = $true)] $Document)
    $json = ConvertTo-TelvoraJson -InputObject $Document
    $encoding = New-Object System.Text.UTF8Encoding($false)
    $bytes = $encoding.GetBytes($json)
    $stream = [Console]::OpenStandardOutput()
    $stream.Write($bytes, 0, $bytes.Length)
    $stream.Flush()
}

function Write-TelvoraErrorLine {
    param([string]$Text)
    [Console]::Error.WriteLine($Text)
    [Console]::Error.Flush()
}
