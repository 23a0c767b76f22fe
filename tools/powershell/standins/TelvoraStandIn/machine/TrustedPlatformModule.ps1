# The TPM of the stand-in machine: no Win32_Tpm instance when it has none, access refused when the
# profile leaves its state undetermined.
Register-StandInCimClass -Namespace 'root\cimv2\Security\MicrosoftTpm' -ClassName 'Win32_Tpm' -Instances {
    param($Machine)
    $security = $Machine.model.system.security
    if ($null -eq $security.tpmPresent) {
        throw (New-Object System.UnauthorizedAccessException('Access is denied. (Exception from HRESULT: 0x80070005 (E_ACCESSDENIED))'))
    }
    if (-not $security.tpmPresent) { return }
    $ready = [bool]$security.tpmReady
    @{
        SpecVersion               = [string]$security.tpmVersion
        IsEnabled_InitialValue    = $ready
        IsActivated_InitialValue  = $ready
        IsOwned_InitialValue      = $ready
    }
}
