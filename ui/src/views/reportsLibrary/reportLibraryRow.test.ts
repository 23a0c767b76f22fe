import { describe, expect, it } from 'vitest';
import { readLibraryRows } from './reportLibraryRow';

describe('library rows from the host', () => {
  it('keeps files and the context that is whole, drops what is damaged', () => {
    const rows = readLibraryRows([
      {
        fileName: 'a.pdf',
        path: '/r/a.pdf',
        extension: '.pdf',
        sizeBytes: 10,
        modifiedAtMs: 5,
        metadata: { computerName: 'PC', scanId: 's', healthScore: 90, problemCount: 1 },
      },
      {
        fileName: 'b.pdf',
        path: '/r/b.pdf',
        extension: '.pdf',
        sizeBytes: 'big',
        metadata: { computerName: 'PC', healthScore: '90', problemCount: 1 },
      },
      { fileName: 'no-path.pdf' },
      'not a row',
    ]);
    expect(rows.map((row) => [row.fileName, row.sizeBytes, row.modifiedAtMs])).toEqual([
      ['a.pdf', 10, 5],
      ['b.pdf', null, 0],
    ]);
    expect(rows[0]?.metadata?.computerName).toBe('PC');
    expect(rows[0]?.metadata?.targetComputerName).toBe('');
    expect(rows[1]?.metadata).toBeUndefined();
  });

  it('marks only a record that says the simulator answered its scan', () => {
    const record = { computerName: 'PC', scanId: 's', healthScore: 90, problemCount: 1 };
    const marks = [true, false, 'true', 1, undefined].map(
      (simulated) =>
        readLibraryRows([{ path: '/r/a.pdf', metadata: { ...record, simulated } }])[0]?.metadata
          ?.simulated,
    );
    expect(marks).toEqual([true, false, false, false, false]);
  });

  it('reads anything but a list as no rows', () => {
    expect(readLibraryRows({ fileName: 'a.pdf' })).toEqual([]);
    expect(readLibraryRows(null)).toEqual([]);
  });
});
