# Hardware errors (WHEA-Logger) and storage retries and resets in the System log, from the profile's
# hardwareReliability. Windows writes a corrected error as a warning and an uncorrected one as an
# error, and names the device in the event's data. A storage event the profile's System log listing
# holds is written as listed (machine/SystemLog.ps1).
Register-StandInEventSource -LogName 'System' -Events {
    param($Machine)
    $hardware = $Machine.model['hardwareReliability']
    if ($null -eq $hardware) { return }
    if ($hardware.Contains('wheaEvents')) {
        foreach ($entry in @($hardware.wheaEvents)) {
            $level = 3
            if ([string]$entry.severity -eq 'uncorrected') { $level = 2 }
            $provider = 'Microsoft-Windows-WHEA-Logger'
            if ($entry.provider) { $provider = [string]$entry.provider }
            @{
                ProviderName = $provider
                Id           = [int]$entry.eventId
                Level        = $level
                TimeCreated  = (ConvertFrom-StandInTime $entry.observedAt)
                Message      = [string]$entry.message
                Data         = [ordered]@{ PrimaryDeviceName = [string]$entry.primaryDeviceName }
            }
        }
    }
    if ($hardware.Contains('storageEvents')) {
        # Messages and levels of the disk class driver and of the storage port drivers.
        $kinds = @{
            7   = @{ level = 2; message = 'The device, \Device\Harddisk0\DR0, has a bad block.' }
            51  = @{ level = 3; message = 'An error was detected on device \Device\Harddisk0\DR0 during a paging operation.' }
            153 = @{ level = 3; message = 'The IO operation at logical block address 0x3c2f10 for Disk 0 (PDO name: \Device\0000003a) was retried.' }
            154 = @{ level = 2; message = 'The IO operation at logical block address 0x3c2f10 for Disk 0 (PDO name: \Device\0000003a) failed due to a hardware error.' }
            129 = @{ level = 3; message = 'Reset to device, \Device\RaidPort0, was issued.' }
        }
        foreach ($entry in @($hardware.storageEvents)) {
            $time = ConvertFrom-StandInTime $entry.observedAt
            if ($null -eq $time -or (Test-StandInSystemLogListed -Machine $Machine -Provider ([string]$entry.provider) -Id ([int]$entry.eventId) -Time $time)) { continue }
            $kind = $kinds[[int]$entry.eventId]
            if ($null -eq $kind) { $kind = @{ level = 3; message = $null } }
            @{
                ProviderName = [string]$entry.provider
                Id           = [int]$entry.eventId
                Level        = $kind.level
                TimeCreated  = $time
                Message      = $kind.message
            }
        }
    }
}
