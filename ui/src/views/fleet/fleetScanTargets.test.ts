import { describe, expect, it } from 'vitest';
import { fleetScanLimit, fleetScanTargets, parallelCount } from './fleetScanTargets';

describe('fleet scan targets', () => {
  it.each([
    [
      'one name a line',
      'fleet-0001\nfleet-0002\r\nhealthy-pc\n',
      ['fleet-0001', 'fleet-0002', 'healthy-pc'],
      0,
    ],
    [
      'a comment after a name',
      'fleet-0001 # front desk\nhealthy-pc#lab\n',
      ['fleet-0001', 'healthy-pc'],
      0,
    ],
    [
      'the local computer under its other names',
      'localhost\n127.0.0.1\n.\nLOCALHOST',
      ['localhost'],
      3,
    ],
    [
      'blank lines and comments ignored',
      '# office\n\n  fleet-0001  \n   # fleet-0002\n\t\nhealthy-pc',
      ['fleet-0001', 'healthy-pc'],
      0,
    ],
    [
      'each name once whatever its case, the first spelling kept',
      'FLEET-0001\nfleet-0001\nFleet-0001\nhealthy-pc',
      ['FLEET-0001', 'healthy-pc'],
      2,
    ],
    [
      'one pasted line split at commas and spaces',
      ' fleet-0001, fleet-0002  healthy-pc,,FLEET-0002 ',
      ['fleet-0001', 'fleet-0002', 'healthy-pc'],
      1,
    ],
    // On several lines a line is one name: the host refuses "bad name;" whole.
    ['several lines keep a line whole', 'bad name;\nfleet-0001', ['bad name;', 'fleet-0001'], 0],
    [
      'a single line beside comments is still split',
      '# list\nfleet-0001 fleet-0002\n',
      ['fleet-0001', 'fleet-0002'],
      0,
    ],
    ['nothing but comments', '# a\n  #b\n', [], 0],
  ])('%s', (_case, text, names, duplicates) => {
    const targets = fleetScanTargets(text);
    expect(targets.names).toEqual(names);
    expect(targets.duplicates).toBe(duplicates);
    expect(targets.overLimit).toBe(false);
  });

  it('keeps every name past the limit and says the list is over it', () => {
    const lines = (count: number) =>
      Array.from({ length: count }, (_, index) => `pc-${index}`).join('\n');
    expect(fleetScanTargets(lines(fleetScanLimit)).overLimit).toBe(false);
    const over = fleetScanTargets(`${lines(fleetScanLimit + 1)}\nPC-0`);
    expect(over.names).toHaveLength(fleetScanLimit + 1);
    expect(over.duplicates).toBe(1);
    expect(over.overLimit).toBe(true);
  });

  it.each([
    ['', 4],
    ['  ', 4],
    ['8', 8],
    [' 32 ', 32],
    // Out of range goes as typed: the host answers with its own sentence.
    ['0', 0],
    ['33', 33],
  ])('reads the parallel field %j as %i', (field, count) => {
    expect(parallelCount(field)).toBe(count);
  });
});
