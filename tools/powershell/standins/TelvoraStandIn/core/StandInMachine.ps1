# The stand-in machine: the document telvora-sim prints for a profile. One per process, shared by
# every runspace the scripts open, so that all collectors of a scan see the same computer.
$script:MachineSlot = 'TelvoraStandIn.Machine'

function Get-StandInMachine {
    $machine = [AppDomain]::CurrentDomain.GetData($script:MachineSlot)
    if ($null -eq $machine) {
        $path = $env:TELVORA_STANDIN_MACHINE_FILE
        if (-not $path) { throw 'No stand-in machine: run the script through pwsh-standin.' }
        $machine = ConvertFrom-Json -InputObject ([IO.File]::ReadAllText($path)) -AsHashtable -Depth 100
        [AppDomain]::CurrentDomain.SetData($script:MachineSlot, $machine)
    }
    return $machine
}

function Get-StandInModel {
    return (Get-StandInMachine).model
}

function Get-StandInNow {
    # Profiles write times relative to the scan; the stand-in's scan happens when telvora-sim spoke.
    return [datetime]::Parse((Get-StandInMachine).now, [Globalization.CultureInfo]::InvariantCulture, [Globalization.DateTimeStyles]::AdjustToUniversal -bor [Globalization.DateTimeStyles]::AssumeUniversal)
}

function ConvertFrom-StandInTime {
    # "@-3d4h20m" relative to the scan, or an absolute ISO time; UTC DateTime, or $null.
    param([AllowNull()] $Text)
    if ($null -eq $Text -or [string]$Text -eq '') { return $null }
    $value = [string]$Text
    if ($value -match '^@-(?:(\d+(?:\.\d+)?)d)?(?:(\d+)h)?(?:(\d+)m)?(?:(\d+)s)?$') {
        $offset = [TimeSpan]::Zero
        if ($Matches[1]) { $offset += [TimeSpan]::FromDays([double]::Parse($Matches[1], [Globalization.CultureInfo]::InvariantCulture)) }
        if ($Matches[2]) { $offset += [TimeSpan]::FromHours([int]$Matches[2]) }
        if ($Matches[3]) { $offset += [TimeSpan]::FromMinutes([int]$Matches[3]) }
        if ($Matches[4]) { $offset += [TimeSpan]::FromSeconds([int]$Matches[4]) }
        return (Get-StandInNow) - $offset
    }
    try {
        return [datetime]::Parse($value, [Globalization.CultureInfo]::InvariantCulture, [Globalization.DateTimeStyles]::AdjustToUniversal -bor [Globalization.DateTimeStyles]::AssumeUniversal)
    } catch {
        return $null
    }
}

function Set-StandInMachineChanged {
    # A repair changed the machine: its model is recorded as the machine's state when the run ends.
    (Get-StandInMachine)['changed'] = $true
}

function Invoke-StandInSimulator {
    param([string[]]$Arguments, [string]$InputText)
    $info = New-Object System.Diagnostics.ProcessStartInfo
    $info.FileName = $env:TELVORA_SIM_BIN
    foreach ($argument in $Arguments) { $info.ArgumentList.Add($argument) }
    $info.UseShellExecute = $false
    $info.RedirectStandardOutput = $true
    $info.RedirectStandardError = $true
    $info.RedirectStandardInput = $true
    # The machine as its profile and state describe it: no pace, no simulated faults.
    $info.Environment['TELVORA_SIM_DELAY_MS'] = '0'
    [void]$info.Environment.Remove('TELVORA_SIM_FAULT')
    $process = [System.Diagnostics.Process]::Start($info)
    if ($InputText) { $process.StandardInput.Write($InputText) }
    $process.StandardInput.Close()
    $errorText = $process.StandardError.ReadToEndAsync()
    $output = $process.StandardOutput.ReadToEnd()
    $process.WaitForExit()
    if ($process.ExitCode -ne 0) { throw ('telvora-sim failed: ' + $errorText.Result.Trim()) }
    return $output
}

function Enter-StandInMachine {
    # Prepares the process as the machine: its name, a private folder standing in for its drive
    # with the files the scripts read, and the stand-in areas' own preparation.
    param([Parameter(Mandatory = $true)][string]$Profile)
    $text = Invoke-StandInSimulator -Arguments @('--standin-machine', $Profile)
    $runDirectory = Join-Path ([IO.Path]::GetTempPath()) ('telvora-standin-' + [guid]::NewGuid().ToString('N'))
    $root = Join-Path $runDirectory 'C'
    [void](New-Item -ItemType Directory -Path (Join-Path $root 'Windows\System32') -Force)
    $machineFile = Join-Path $runDirectory 'machine.json'
    [IO.File]::WriteAllText($machineFile, $text)
    [StandInCleanup]::DeleteOnExit($runDirectory)
    $env:TELVORA_STANDIN_MACHINE_FILE = $machineFile
    $env:TELVORA_STANDIN_ROOT = $root
    [AppDomain]::CurrentDomain.SetData($script:MachineSlot, $null)
    $machine = Get-StandInMachine
    $machine['standInProfile'] = $Profile
    $env:COMPUTERNAME = [string]$machine.computerName
    $env:SystemDrive = 'C:'
    $env:SystemRoot = Join-Path $root 'Windows'
    $env:windir = $env:SystemRoot
    $env:ProgramData = Join-Path $root 'ProgramData'
    Remove-Item Env:USERDNSDOMAIN -ErrorAction SilentlyContinue
    foreach ($tool in Get-ChildItem -LiteralPath (Join-Path (Split-Path -Parent $PSScriptRoot) '..\bin') -File) {
        $target = Join-Path $env:SystemRoot ('System32\' + $tool.Name)
        if ($tool.Name -eq 'winmgmt.exe') { $target = Join-Path $env:SystemRoot 'System32\wbem\winmgmt.exe' }
        [void](New-Item -ItemType Directory -Path (Split-Path -Parent $target) -Force)
        [void](New-Item -ItemType SymbolicLink -Path $target -Target $tool.FullName)
    }
    if ($machine.reachable) {
        foreach ($area in Get-StandInArea) { if ($area.prepare) { & $area.prepare $machine $root } }
    }
    return @{ directory = $runDirectory; root = $root; profile = $Profile }
}

function Exit-StandInMachine {
    # What a repair changed goes back to telvora-sim as the machine's state; the folder goes.
    param([Parameter(Mandatory = $true)] $Run)
    try {
        $machine = Get-StandInMachine
        if ($machine.reachable) {
            foreach ($area in Get-StandInArea) { if ($area.harvest) { & $area.harvest $machine $Run.root } }
            if ($machine['changed']) {
                $document = @{ model = $machine.model } | ConvertTo-Json -Depth 100 -Compress
                [void](Invoke-StandInSimulator -Arguments @('--standin-record', $Run.profile) -InputText $document)
            }
        }
    } finally {
        Remove-Item -LiteralPath $Run.directory -Recurse -Force -ErrorAction SilentlyContinue
    }
}
