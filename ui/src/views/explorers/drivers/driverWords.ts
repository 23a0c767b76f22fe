// Dictionary keys of a driver's assessment badge and of the filter buttons.
import type { DriverAssessment } from './driverInventory';
import type { DriverFilter } from './driverRows';

export const driverAssessmentKey: Readonly<Record<DriverAssessment, string>> = {
  deviceError: 'drivers.deviceError',
  unsignedReview: 'drivers.unsignedReview',
  disabled: 'drivers.disabledState',
  healthy: 'state.healthy',
  unknown: 'state.unknown',
};

export const driverFilterKey: Readonly<Record<DriverFilter, string>> = {
  all: 'drivers.filterAll',
  attention: 'drivers.filterAttention',
  deviceErrors: 'drivers.filterDeviceErrors',
  unsigned: 'drivers.filterUnsigned',
  disabled: 'drivers.filterDisabled',
};
