// What Windows means by a device's Config Manager error code. English in both languages, as
// Windows documents them.
const meanings: Readonly<Record<number, string>> = {
  0: 'Device is working properly',
  1: 'Device is not configured correctly',
  3: 'Driver may be corrupted or system resources are low',
  10: 'Device cannot start',
  12: 'Insufficient resources',
  14: 'Restart required',
  18: 'Drivers need to be reinstalled',
  19: 'Registry configuration is incomplete or damaged',
  21: 'Windows is removing this device',
  22: 'Device is disabled',
  24: 'Device is not present or not working correctly',
  28: 'Drivers are not installed',
  29: 'Firmware did not provide required resources',
  31: 'Windows cannot load required drivers',
  32: 'Driver service is disabled',
  37: 'Windows cannot initialize the driver',
  39: 'Driver is missing or corrupted',
  40: 'Registry service information is missing or invalid',
  41: 'Driver loaded but device cannot be found',
  43: 'Windows stopped the device because it reported problems',
  45: 'Device is not connected',
  47: 'Device was prepared for safe removal',
  48: 'Driver is blocked from starting',
  52: 'Windows cannot verify the digital signature',
};

export function deviceProblemText(code: number): string {
  return meanings[code] ?? `Windows device error code ${code}`;
}
