# Programs the stand-in machine starts with Windows (Win32_StartupCommand). Windows names the
# owner of machine-wide entries "Public" and of per-user entries the signed-in user.
Register-StandInCimClass -ClassName 'Win32_StartupCommand' -Instances {
    param($Machine)
    $user = [string]$Machine.model.system.device.loggedOnUser
    foreach ($item in @($Machine.model.startup.items | Where-Object { $null -ne $_ })) {
        $location = [string]$item.location
        $owner = $user
        if ($location -like 'HKLM\*' -or $location -eq 'Common Startup') { $owner = 'Public' }
        @{
            Name        = [string]$item.name
            Caption     = [string]$item.name
            Description = [string]$item.name
            Command     = [string]$item.command
            Location    = $location
            User        = $owner
        }
    }
}
