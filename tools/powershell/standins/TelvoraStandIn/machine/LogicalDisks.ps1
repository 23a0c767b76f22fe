# The fixed volumes of the stand-in machine (Win32_LogicalDisk). The system drive's free space is
# the stand-in drive's (StandInDrives), so that it moves with the files a repair deletes and
# agrees with what DriveInfo reports; the other volumes hold what the profile says.
function Get-StandInSystemDriveFreeBytes {
    # What the model leaves free: the drive less other data, temporary files and the update cache.
    param($Model)
    $storage = $Model.storage
    $cacheGb = 0.0
    if ($null -ne $Model.windowsUpdate -and $null -ne $Model.windowsUpdate.cache -and $null -ne $Model.windowsUpdate.cache.sizeMb) {
        $cacheGb = [double]$Model.windowsUpdate.cache.sizeMb / 1024
    }
    $freeGb = [double]$storage.totalGb - [double]$storage.otherUsedGb - [double]$storage.temporaryFilesGb - $cacheGb
    return [long][math]::Floor([math]::Max(0.0, $freeGb) * 1073741824)
}

Register-StandInArea -Name 'LogicalDisks' -Attach {
    param($Machine, $Root)
    [StandInDrives]::Configure($Root, (Get-StandInSystemDriveFreeBytes $Machine.model))
}

Register-StandInCimClass -ClassName 'Win32_LogicalDisk' -Instances {
    param($Machine)
    $storage = $Machine.model.storage
    $drive = 'C:'
    if ($storage.drive) { $drive = [string]$storage.drive }
    $volumeName = 'Windows'
    if ($null -ne $storage.volumeName) { $volumeName = [string]$storage.volumeName }
    $fileSystem = 'NTFS'
    if ($storage.fileSystem) { $fileSystem = [string]$storage.fileSystem }
    @{
        DeviceID   = $drive
        DriveType  = [uint32]3
        MediaType  = [uint32]12
        VolumeName = $volumeName
        FileSystem = $fileSystem
        Size       = [uint64][math]::Floor([double]$storage.totalGb * 1073741824)
        FreeSpace  = [uint64][StandInDrives]::FreeBytes()
    }
    foreach ($volume in @($storage.otherVolumes | Where-Object { $null -ne $_ })) {
        $fileSystem = 'NTFS'
        if ($volume.fileSystem) { $fileSystem = [string]$volume.fileSystem }
        @{
            DeviceID   = [string]$volume.drive
            DriveType  = [uint32]3
            MediaType  = [uint32]12
            VolumeName = [string]$volume.volumeName
            FileSystem = $fileSystem
            Size       = [uint64][math]::Floor([double]$volume.totalGb * 1073741824)
            FreeSpace  = [uint64][math]::Floor([double]$volume.freeGb * 1073741824)
        }
    }
}
