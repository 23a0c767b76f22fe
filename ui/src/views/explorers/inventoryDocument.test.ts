import { describe, expect, it } from 'vitest';
import { normaliseApplicationInventory } from './applications/applicationInventory';
import { normaliseDriverInventory } from './drivers/driverInventory';
import { parseInventoryText } from './inventoryDocument';
import { normaliseServiceInventory } from './services/serviceInventory';

const readers = [
  {
    list: 'applications',
    read: normaliseApplicationInventory,
    message: 'Telvora received an invalid installed-applications payload.',
  },
  {
    list: 'services',
    read: normaliseServiceInventory,
    message: 'Telvora received an invalid services-inventory payload.',
  },
  {
    list: 'drivers',
    read: normaliseDriverInventory,
    message: 'Telvora received an invalid drivers-inventory payload.',
  },
] as const;

describe('inventory document checks', () => {
  it.each(readers)('refuses a $list document that is not one', ({ list, read, message }) => {
    const invalid: unknown[] = [
      [{ schemaVersion: '1.0', [list]: [] }],
      null,
      'text',
      { [list]: [] },
      { schemaVersion: '2.0', [list]: [] },
      { schemaVersion: 1, [list]: [] },
      { schemaVersion: '1.0' },
      { schemaVersion: '1.0', [list]: { entry: {} } },
    ];
    for (const document of invalid) expect(() => read(document)).toThrow(message);
  });

  it.each(readers)('reads the head of a $list document', ({ list, read }) => {
    const inventory = read({ schemaVersion: '1.0', computerName: 'PC-01', [list]: [] });
    expect(inventory.computerName).toBe('PC-01');
    // No collection time: the time of reading, in ISO form.
    expect(Number.isNaN(Date.parse(inventory.collectedAt))).toBe(false);
    expect(read({ schemaVersion: '1.0', computerName: 7, [list]: [] }).computerName).toBe('');
  });

  it('fails on JSON text with the parser message and accepts blanks around it', () => {
    expect(() => parseInventoryText('{"schemaVersion": "1.0",')).toThrow(SyntaxError);
    expect(parseInventoryText('\n {"schemaVersion": "1.0"} \n')).toEqual({ schemaVersion: '1.0' });
  });
});
