# The Windows Update cache folder of the stand-in machine (C:\Windows\SoftwareDistribution): as
# many files as the profile says, together as large as it says (sparse: they take no real space),
# the oldest as old as it says. What a repair did to the folder goes back into the model.
$script:CacheFolderName = 'Windows/SoftwareDistribution'

function Measure-StandInUpdateCache {
    param([Parameter(Mandatory = $true)][string]$Folder)
    $bytes = [long]0; $count = 0; $oldest = $null
    if ([IO.Directory]::Exists($Folder)) {
        foreach ($info in [IO.DirectoryInfo]::new($Folder).EnumerateFiles('*', [IO.SearchOption]::AllDirectories)) {
            $bytes += $info.Length
            $count++
            if ($null -eq $oldest -or $info.LastWriteTimeUtc -lt $oldest) { $oldest = $info.LastWriteTimeUtc }
        }
    }
    return @{ bytes = $bytes; count = $count; oldest = $oldest }
}

Register-StandInArea -Name 'SoftwareDistribution' -Prepare {
    param($Machine, $Root)
    $folder = Join-Path $Root $script:CacheFolderName
    [void][IO.Directory]::CreateDirectory((Join-Path $folder 'Download'))
    [void][IO.Directory]::CreateDirectory((Join-Path $folder 'DataStore'))
    $cache = $null
    if ($null -ne $Machine.model.windowsUpdate) { $cache = $Machine.model.windowsUpdate.cache }
    $count = 0; $bytes = [long]0
    if ($null -ne $cache) {
        if ($null -ne $cache.fileCount) { $count = [int]$cache.fileCount }
        if ($null -ne $cache.sizeMb) { $bytes = [long][math]::Round([double]$cache.sizeMb * 1048576) }
    }
    if ($count -gt 0) {
        $now = Get-StandInNow
        $oldestDays = 0.0
        if ($null -ne $cache.oldestFileDays) { $oldestDays = [double]$cache.oldestFileDays }
        $oldest = $now.AddDays(-$oldestDays)
        $share = [math]::Floor($bytes / $count)
        $span = ($now.AddHours(-1) - $oldest).Ticks
        $download = [IO.Path]::Combine($folder, 'Download')
        $bucket = $null
        # The update database and its log, then downloads in folders of fifty files. Plain .NET
        # calls: a cache holds tens of thousands of files.
        for ($index = 0; $index -lt $count; $index++) {
            if ($index -eq 0) { $path = [IO.Path]::Combine($folder, 'DataStore', 'DataStore.edb') }
            elseif ($index -eq 1) { $path = [IO.Path]::Combine($folder, 'DataStore', 'edb.log') }
            else {
                if (($index - 2) % 50 -eq 0) { $bucket = [IO.Directory]::CreateDirectory([IO.Path]::Combine($download, ('{0:x32}' -f (($index - 2) / 50 -as [long])))).FullName }
                $path = [IO.Path]::Combine($bucket, ('{0:x8}.cab' -f $index))
            }
            $size = $share
            if ($index -eq 0) { $size = $bytes - $share * ($count - 1) }
            # The database is the oldest file; the others spread up to an hour ago.
            $written = $oldest
            if ($index -gt 0 -and $span -gt 0) { $written = $oldest.AddTicks([long]($span * $index / ($count - 1))) }
            $handle = [IO.File]::OpenHandle($path, [IO.FileMode]::Create, [IO.FileAccess]::Write)
            try {
                [IO.RandomAccess]::SetLength($handle, $size)
                [IO.File]::SetLastWriteTimeUtc($handle, $written)
            } finally { $handle.Dispose() }
        }
    }
    if ($count -eq 0) { $bytes = [long]0 }
    $Machine['updateCacheRendered'] = @{ bytes = $bytes; count = $count }
} -Harvest {
    param($Machine, $Root)
    $rendered = $Machine['updateCacheRendered']
    if ($null -eq $rendered) { return }
    $now = Get-StandInNow
    $found = Measure-StandInUpdateCache -Folder (Join-Path $Root $script:CacheFolderName)
    if ($found.bytes -eq $rendered.bytes -and $found.count -eq $rendered.count) { return }
    $age = $null
    if ($null -ne $found.oldest) { $age = [math]::Max(0.0, [math]::Round(($now - $found.oldest).TotalDays, 1)) }
    if ($null -eq $Machine.model.windowsUpdate) { $Machine.model['windowsUpdate'] = @{} }
    $Machine.model.windowsUpdate['cache'] = @{ sizeMb = [math]::Round($found.bytes / 1048576, 1); fileCount = $found.count; oldestFileDays = $age }
    Set-StandInMachineChanged
}
