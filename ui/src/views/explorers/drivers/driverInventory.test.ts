import { describe, expect, it } from 'vitest';
import { deviceProblemText } from './deviceProblemCodes';
import { errorCodeOf, normaliseDriverInventory } from './driverInventory';
import { driverRowsOf, sortDriverRows, visibleDriverRows, type DriverFilter } from './driverRows';

describe('device problem codes', () => {
  it.each([
    [-3.7, 0, 'Device is working properly'],
    [10.9, 10, 'Device cannot start'],
    [55, 55, 'Windows device error code 55'],
    [Infinity, 0, 'Device is working properly'],
    ['43', 0, 'Device is working properly'],
    [undefined, 0, 'Device is working properly'],
  ])('reads %s as code %s', (value, code, text) => {
    expect(errorCodeOf(value)).toBe(code);
    expect(deviceProblemText(errorCodeOf(value))).toBe(text);
  });
});

const document = {
  schemaVersion: '1.0',
  computerName: 'PC-01',
  collectedAt: '2026-03-04T10:20:00Z',
  drivers: [
    { id: 'd1', deviceName: 'Webcam', assessment: 'healthy', provider: 'Contoso', isSigned: true },
    {
      id: 'd2',
      deviceName: 'GPU',
      assessment: 'deviceError',
      configManagerErrorCode: 43,
      hardwareIds: [' PCI\\VEN_10DE&DEV_2571 ', '', 5, 'PCI\\VEN_10DE'],
      isSigned: 'yes',
    },
    { id: 'd3', deviceName: 'Headset', assessment: 'unsignedReview', isSigned: false },
    { id: 'd4', deviceName: 'Wi-Fi', assessment: 'disabled', configManagerErrorCode: 22 },
    { id: 'd5', deviceName: 'Sensor', assessment: 'exploded', deviceId: 'ACPI\\SENSOR\\0' },
    { id: 'd6', deviceName: 'Second GPU', assessment: 'deviceError', configManagerErrorCode: 55 },
    { id: 'd7' },
    42,
  ],
};

describe('drivers inventory', () => {
  it('normalises every field to one type and counts the assessments', () => {
    const inventory = normaliseDriverInventory(document);
    expect(inventory.drivers.map((driver) => driver.id)).toEqual([
      'd1',
      'd2',
      'd3',
      'd4',
      'd5',
      'd6',
    ]);
    expect(inventory.drivers[1]).toMatchObject({
      hardwareIds: ['PCI\\VEN_10DE&DEV_2571', 'PCI\\VEN_10DE'],
      isSigned: null,
      deviceId: '',
      provider: null,
      configManagerErrorCode: 43,
    });
    expect(inventory.drivers[4]?.assessment).toBe('unknown');
    expect(inventory).toMatchObject({
      driverCount: 6,
      healthyCount: 1,
      deviceErrorCount: 2,
      unsignedCount: 1,
      disabledCount: 1,
    });
  });

  it('filters by assessment and searches every identifying field', () => {
    const rows = driverRowsOf(normaliseDriverInventory(document).drivers, 'en');
    const ids = (filter: DriverFilter, query = '') =>
      visibleDriverRows(rows, filter, query, 'en').map((row) => row.driver.id);
    expect(ids('attention')).toEqual(['d2', 'd3', 'd6']);
    expect(ids('deviceErrors')).toEqual(['d2', 'd6']);
    expect(ids('unsigned')).toEqual(['d3']);
    expect(ids('disabled')).toEqual(['d4']);
    expect(ids('all', 'ven_10de&dev')).toEqual(['d2']);
    expect(ids('all', 'acpi\\sensor')).toEqual(['d5']);
    expect(ids('all', 'contoso')).toEqual(['d1']);
    expect(ids('unsigned', 'gpu')).toEqual([]);
  });

  it('sorts by assessment rank, keeping the inventory order within a rank', () => {
    const rows = driverRowsOf(normaliseDriverInventory(document).drivers, 'en');
    const ascending = sortDriverRows(rows, { key: 'assessment', direction: 'ascending' }, 'en');
    expect(ascending.map((row) => row.driver.id)).toEqual(['d2', 'd6', 'd3', 'd4', 'd5', 'd1']);
    const descending = sortDriverRows(rows, { key: 'assessment', direction: 'descending' }, 'en');
    expect(descending.map((row) => row.driver.id)).toEqual(['d1', 'd5', 'd4', 'd3', 'd2', 'd6']);
    const byName = sortDriverRows(rows, { key: 'deviceName', direction: 'ascending' }, 'en');
    expect(byName.map((row) => row.driver.deviceName)).toEqual([
      'GPU',
      'Headset',
      'Second GPU',
      'Sensor',
      'Webcam',
      'Wi-Fi',
    ]);
  });
});
