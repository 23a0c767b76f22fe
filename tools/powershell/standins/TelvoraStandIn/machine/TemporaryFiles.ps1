# The temporary folders of the machine: Windows\Temp and the signed-in user's own temporary
# folder, holding storage.temporaryFileCount files of storage.temporaryFilesGb in all (sparse, so
# that a large folder costs no disk). A few of them were written in the last hour by programs
# still running, as on any computer; the rest are days to months old. What a cleanup leaves is
# written back into the model, so that the next scan's free space follows it.

# Files in use: the share a cleanup cannot remove (the simulator keeps the same after its cleanup).
$script:TemporaryFilesInUseCount = 37
$script:TemporaryFilesInUseGb = 0.12

function Get-StandInTemporaryFolder {
    param($Machine, [string]$Root)
    $user = 'User'
    $system = $Machine.model['system']
    if ($system -is [System.Collections.IDictionary] -and $system['device'] -is [System.Collections.IDictionary]) {
        $signedIn = [string]$system['device']['loggedOnUser']
        if ($signedIn) { $user = $signedIn.Split('\')[-1] }
    }
    return @(
        [IO.Path]::Combine($Root, 'Windows', 'Temp'),
        [IO.Path]::Combine($Root, 'Users', $user, 'AppData', 'Local', 'Temp')
    )
}

# Tens of thousands of files: written by compiled code, compiled once per source (cached like
# the core's .NET stand-ins).
$script:TemporaryFileWriterSource = @'
using System;
using System.IO;

public static class StandInTemporaryFileWriter
{
    // Spreads bytes over count files named by prefix, three in four in the user's folder, in
    // subfolders as installers leave them, their times spread back from newest.
    public static void Write(string[] folders, string prefix, long count, long bytes, DateTime newest, int spreadMinutes)
    {
        if (count <= 0) return;
        long each = bytes / count;
        long extra = bytes - each * count;
        for (long index = 0; index < count; index++)
        {
            string folder = folders[index % 4 == 0 ? 0 : 1];
            string subfolder = Path.Combine(folder, string.Format("{0}{1:D3}", prefix, index % 97));
            Directory.CreateDirectory(subfolder);
            string path = Path.Combine(subfolder, string.Format("{0}{1:D6}.tmp", prefix, index));
            using (FileStream stream = File.Create(path)) stream.SetLength(each + (index < extra ? 1 : 0));
            File.SetLastWriteTimeUtc(path, newest.AddMinutes(-(index * 7919 % Math.Max(1, spreadMinutes))));
        }
    }
}
'@

function Write-StandInTemporaryFileSet {
    param([string[]]$Folder, [string]$Prefix, [int64]$Count, [int64]$Bytes, [datetime]$Newest, [int]$SpreadMinutes)
    if (-not ('StandInTemporaryFileWriter' -as [type])) {
        $hash = [BitConverter]::ToString([Security.Cryptography.SHA256]::Create().ComputeHash([Text.Encoding]::UTF8.GetBytes($script:TemporaryFileWriterSource))).Replace('-', '').Substring(0, 16)
        $cache = Join-Path ([Environment]::GetFolderPath('LocalApplicationData')) 'telvora-vuze/standin-types'
        $assembly = Join-Path $cache "StandInTemporaryFileWriter-$hash.dll"
        if (-not [IO.File]::Exists($assembly)) {
            [void][IO.Directory]::CreateDirectory($cache)
            $partial = "$assembly.$PID.tmp"
            Add-Type -TypeDefinition $script:TemporaryFileWriterSource -OutputAssembly $partial -OutputType Library
            Microsoft.PowerShell.Management\Move-Item -LiteralPath $partial -Destination $assembly -Force
        }
        Add-Type -Path $assembly
    }
    [StandInTemporaryFileWriter]::Write($Folder, $Prefix, $Count, $Bytes, $Newest, $SpreadMinutes)
}

function Measure-StandInTemporaryFile {
    param([string[]]$Folder)
    $count = [int64]0
    $bytes = [int64]0
    foreach ($path in $Folder) {
        if (-not [IO.Directory]::Exists($path)) { continue }
        foreach ($file in [IO.Directory]::EnumerateFiles($path, '*', [IO.SearchOption]::AllDirectories)) {
            $count++
            $bytes += ([IO.FileInfo]::new($file)).Length
        }
    }
    return @{ count = $count; bytes = $bytes }
}

Register-StandInArea -Name 'TemporaryFiles' -Prepare {
    param($Machine, $Root)
    # The scripts write the system drive as C:; on the stand-in it is the machine's folder.
    if (-not (Microsoft.PowerShell.Management\Get-PSDrive -Name C -PSProvider FileSystem -ErrorAction SilentlyContinue)) {
        [void](Microsoft.PowerShell.Management\New-PSDrive -Name C -PSProvider FileSystem -Root $Root -Scope Global)
    }
    # Only the temporary-file cleanup opens these folders; other runs would pay for tens of
    # thousands of files they never read.
    if (-not ([Environment]::GetCommandLineArgs() -match 'cleanupTemporaryFiles\.ps1$')) { return }
    $storage = $Machine.model['storage']
    if ($storage -isnot [System.Collections.IDictionary]) { return }
    $count = [int64]0
    $gigabytes = [double]0
    if ($null -ne $storage['temporaryFileCount']) { $count = [int64]$storage['temporaryFileCount'] }
    if ($null -ne $storage['temporaryFilesGb']) { $gigabytes = [double]$storage['temporaryFilesGb'] }
    $folders = Get-StandInTemporaryFolder -Machine $Machine -Root $Root
    foreach ($folder in $folders) { [void][IO.Directory]::CreateDirectory($folder) }
    $totalBytes = [int64][math]::Round($gigabytes * 1073741824)
    $inUseCount = [math]::Min($count, $script:TemporaryFilesInUseCount)
    # The removable share is measured as the model states it, the part in use is what remains.
    $inUseBytes = $totalBytes - [int64][math]::Round(($gigabytes - [math]::Min($gigabytes, $script:TemporaryFilesInUseGb)) * 1073741824)
    if ($inUseCount -eq $count) { $inUseBytes = $totalBytes }
    $now = Get-StandInNow
    Write-StandInTemporaryFileSet -Folder $folders -Prefix 'old' -Count ($count - $inUseCount) -Bytes ($totalBytes - $inUseBytes) -Newest $now.AddDays(-2) -SpreadMinutes (88 * 24 * 60)
    Write-StandInTemporaryFileSet -Folder $folders -Prefix 'run' -Count $inUseCount -Bytes $inUseBytes -Newest $now.AddMinutes(-1) -SpreadMinutes 60
    $Machine['temporaryFilesRendered'] = Measure-StandInTemporaryFile -Folder $folders
} -Harvest {
    param($Machine, $Root)
    $rendered = $Machine['temporaryFilesRendered']
    if ($null -eq $rendered) { return }
    $left = Measure-StandInTemporaryFile -Folder (Get-StandInTemporaryFolder -Machine $Machine -Root $Root)
    if ($left.count -eq $rendered.count -and $left.bytes -eq $rendered.bytes) { return }
    $storage = $Machine.model['storage']
    $storage['temporaryFileCount'] = $left.count
    $storage['temporaryFilesGb'] = [math]::Round($left.bytes / 1073741824, 4)
    Set-StandInMachineChanged
}
