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
    # A repair changed the machine: its model is recorded as the machine's state when the run ends,
    # and what was built from the model before is built again.
    $machine = Get-StandInMachine
    [System.Threading.Monitor]::Enter($machine.SyncRoot)
    try {
        $machine['changed'] = $true
        $machine['standInRegistryTable'] = $null
    } finally {
        [System.Threading.Monitor]::Exit($machine.SyncRoot)
    }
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

function Use-StandInRun {
    # Makes this process the machine whose run folder is given: its name, the folder standing in
    # for its drive, the environment the scripts read.
    param([Parameter(Mandatory = $true)][string]$Directory, [Parameter(Mandatory = $true)][string]$Profile)
    $root = Join-Path $Directory 'C'
    $env:TELVORA_STANDIN_MACHINE_FILE = Join-Path $Directory 'machine.json'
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
    return $machine
}

function Initialize-StandInRun {
    # Writes the machine telvora-sim describes into a new run folder and prepares its drive: the
    # tools the scripts start and the files each area renders.
    param([Parameter(Mandatory = $true)][string]$Directory, [Parameter(Mandatory = $true)][string]$Profile)
    $text = Invoke-StandInSimulator -Arguments @('--standin-machine', $Profile)
    $root = Join-Path $Directory 'C'
    [void](New-Item -ItemType Directory -Path (Join-Path $root 'Windows\System32') -Force)
    # machine.json is written last: a folder that has it is ready for another process to use.
    $pending = Join-Path $Directory 'machine.pending.json'
    [IO.File]::WriteAllText($pending, $text)
    $env:TELVORA_STANDIN_MACHINE_FILE = $pending
    [AppDomain]::CurrentDomain.SetData($script:MachineSlot, $null)
    $env:SystemRoot = Join-Path $root 'Windows'
    foreach ($tool in Get-ChildItem -LiteralPath (Join-Path (Split-Path -Parent $PSScriptRoot) '..\bin') -File) {
        $target = Join-Path $env:SystemRoot ('System32\' + $tool.Name)
        if ($tool.Name -eq 'winmgmt.exe') { $target = Join-Path $env:SystemRoot 'System32\wbem\winmgmt.exe' }
        [void](New-Item -ItemType Directory -Path (Split-Path -Parent $target) -Force)
        [void](New-Item -ItemType SymbolicLink -Path $target -Target $tool.FullName)
    }
    Move-Item -LiteralPath $pending -Destination (Join-Path $Directory 'machine.json')
    $machine = Use-StandInRun -Directory $Directory -Profile $Profile
    if ($machine.reachable) {
        foreach ($area in Get-StandInArea) { if ($area.prepare) { & $area.prepare $machine $root } }
    }
    Connect-StandInRun -Machine $machine -Root $root
}

function Connect-StandInRun {
    param([Parameter(Mandatory = $true)] $Machine, [Parameter(Mandatory = $true)][string]$Root)
    if (-not $Machine.reachable) { return }
    foreach ($area in Get-StandInArea) { if ($area.attach) { & $area.attach $Machine $Root } }
}

function Enter-StandInMachine {
    # Prepares the process as the machine. The remote end of a stand-in Invoke-Command is given a
    # run folder shared by every call to that computer from one scan: the first call prepares it
    # (under a lock), the others use it as it is, so that a remote scan does not render the same
    # drive 24 times.
    param([Parameter(Mandatory = $true)][string]$Profile)
    $shared = $env:TELVORA_STANDIN_SHARED_RUN
    if ($shared) {
        [void](New-Item -ItemType Directory -Path $shared -Force)
        $lock = $null
        while ($null -eq $lock) {
            try { $lock = [IO.File]::Open((Join-Path $shared 'prepare.lock'), 'OpenOrCreate', 'ReadWrite', 'None') }
            catch [System.IO.IOException] { Start-Sleep -Milliseconds 100 }
        }
        try {
            # A folder whose areas were prepared says so with its marker; machine.json alone is not enough.
            $ready = Join-Path $shared 'prepared'
            if (-not (Microsoft.PowerShell.Management\Test-Path -LiteralPath $ready)) {
                Initialize-StandInRun -Directory $shared -Profile $Profile
                [IO.File]::WriteAllText($ready, '')
            } else {
                $machine = Use-StandInRun -Directory $shared -Profile $Profile
                Connect-StandInRun -Machine $machine -Root (Join-Path $shared 'C')
            }
        } finally {
            $lock.Dispose()
        }
        return @{ directory = $shared; root = (Join-Path $shared 'C'); profile = $Profile; shared = $true }
    }
    $runDirectory = Join-Path ([IO.Path]::GetTempPath()) ('telvora-standin-' + [guid]::NewGuid().ToString('N'))
    [void](New-Item -ItemType Directory -Path $runDirectory)
    [StandInCleanup]::DeleteOnExit($runDirectory)
    Initialize-StandInRun -Directory $runDirectory -Profile $Profile
    return @{ directory = $runDirectory; root = (Join-Path $runDirectory 'C'); profile = $Profile; shared = $false }
}

function Exit-StandInMachine {
    # What a repair changed goes back to telvora-sim as the machine's state; the folder goes.
    param([Parameter(Mandatory = $true)] $Run)
    # A shared run folder belongs to the process that called the remote computer; remote calls
    # only read it.
    if ($Run.shared) { return }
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
