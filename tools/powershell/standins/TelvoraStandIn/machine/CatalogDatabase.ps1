# The cryptographic services' catalog database (C:\Windows\System32\catroot2), which the Windows
# Update reset sets aside with the update cache. Every Windows computer has one; the model says
# nothing about it, so a reset leaves nothing to write back.
Register-StandInArea -Name 'CatalogDatabase' -Prepare {
    param($Machine, $Root)
    $database = [IO.Path]::Combine($Root, 'Windows', 'System32', 'catroot2', '{F750E6C3-38EE-11D1-85E5-00C04FC295EE}')
    [void][IO.Directory]::CreateDirectory($database)
    $written = (Get-StandInNow).AddDays(-1)
    foreach ($file in @(@{ name = 'catdb'; bytes = 20971520 }, @{ name = 'edb.log'; bytes = 524288 })) {
        $path = [IO.Path]::Combine($database, $file.name)
        $stream = [IO.File]::Create($path)
        try { $stream.SetLength($file.bytes) } finally { $stream.Dispose() }
        [IO.File]::SetLastWriteTimeUtc($path, $written)
    }
}
