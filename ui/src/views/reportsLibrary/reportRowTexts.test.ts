import { describe, expect, it } from 'vitest';
import type { ReportLibraryRow, ReportRecord } from './reportLibraryRow';
import {
  extensionChip,
  generatedText,
  healthText,
  isCurrentEndpointReport,
  reportTitle,
  searchReports,
  sizeText,
} from './reportRowTexts';

const folder = '/home/ana/Downloads/Telvora Reports/';

function record(fileName: string, change: Partial<ReportRecord> = {}): ReportRecord {
  return {
    path: folder + fileName,
    fileName,
    format: 'pdf',
    computerName: 'HR-LT-0117',
    targetComputerName: 'healthy-pc',
    scanId: 'scan-20260302-0900-a1',
    healthScore: 94,
    problemCount: 0,
    createdAt: '2026-03-02T09:00:12.000Z',
    locale: 'en',
    simulated: false,
    ...change,
  };
}

function file(fileName: string, metadata?: ReportRecord): ReportLibraryRow {
  return {
    fileName,
    path: folder + fileName,
    extension: '.pdf',
    sizeBytes: 48_213,
    modifiedAtMs: Date.UTC(2026, 2, 3, 12),
    ...(metadata ? { metadata } : {}),
  };
}

describe('report row texts', () => {
  it.each([
    ['the registry computer', file('notes.pdf', record('notes.pdf')), 'HR-LT-0117'],
    ['the file name', file('Telvora_SALES-LT-0452_20260302_en.pdf'), 'SALES-LT-0452'],
    ['the file name in any case', file('TELVORA_ops-ws-2291_x.html'), 'ops-ws-2291'],
    ['neither', file('Telvora_report.pdf'), 'Telvora report'],
    ['neither, with nothing between the parts', file('Telvora__x.pdf'), 'Telvora report'],
  ])('takes the title from %s', (_, row, title) => {
    expect(reportTitle(row, 'en')).toBe(title);
  });

  it('writes sizes in bytes, KB and MB with one decimal', () => {
    expect(
      [null, -1, Number.NaN, 0, 1023, 1024, 48_213, 1_048_575, 1_048_576, 5_452_595].map(sizeText),
    ).toEqual([
      '—',
      '—',
      '—',
      '0 B',
      '1023 B',
      '1.0 KB',
      '47.1 KB',
      '1024.0 KB',
      '1.0 MB',
      '5.2 MB',
    ]);
  });

  it('shows a file the registry does not know by its file time and without health', () => {
    const unknown = file('Telvora_SALES-LT-0452_20260302_en.pdf');
    expect(generatedText(unknown, 'en')).toMatch(/^Mar [234], 2026, \d{1,2}:\d\d [AP]M$/);
    expect(healthText(unknown)).toBe('—');
    expect(generatedText({ ...unknown, modifiedAtMs: 0 }, 'en')).toBe('—');
  });

  it('shows a recorded report by its scan time and health', () => {
    const known = file('a.pdf', record('a.pdf', { createdAt: '2026-03-02T12:00:00.000Z' }));
    expect(generatedText(known, 'fr')).toMatch(/^[123] mars 2026, \d\d:\d\d$/);
    expect(healthText(known)).toBe('94/100');
    const odd = file('a.pdf', record('a.pdf', { createdAt: 'before the move' }));
    expect(generatedText(odd, 'en')).toBe('before the move');
  });

  it('writes the extension without its dot in capitals', () => {
    expect([extensionChip('.pdf'), extensionChip('.html')]).toEqual(['PDF', 'HTML']);
  });

  it('marks reports of the current computer ignoring case', () => {
    const known = file('a.pdf', record('a.pdf'));
    expect(isCurrentEndpointReport(known, 'hr-lt-0117')).toBe(true);
    expect(isCurrentEndpointReport(known, 'OPS-WS-2291')).toBe(false);
    expect(isCurrentEndpointReport(file('Telvora_HR-LT-0117_x.pdf'), 'HR-LT-0117')).toBe(false);
  });
});

describe('report search', () => {
  const rows = [
    file('Telvora_HR-LT-0117_a_en.pdf', record('a.pdf', { scanId: 'scan-1111' })),
    file(
      'Telvora_SALES-LT-0452_b_en.pdf',
      record('b.pdf', {
        computerName: 'SALES-LT-0452',
        targetComputerName: 'lowdisk-pc',
        scanId: 'scan-2222',
      }),
    ),
    file('Telvora_OPS-WS-2291_c_fr.pdf'),
  ];
  const names = (search: string) => searchReports(rows, search).map((row) => row.fileName);

  it.each([
    ['', 3],
    ['   ', 3],
    [' SCAN-2222 ', 1],
    ['lowdisk', 1],
    ['sales-lt', 1],
    ['_fr.pdf', 1],
    ['telvora_', 3],
    ['scan-', 2],
    ['nowhere', 0],
  ])('finds %j in %i reports', (search, count) => {
    expect(names(search)).toHaveLength(count);
  });

  it('finds a scan id only in the report recorded with it', () => {
    expect(names('scan-1111')).toEqual(['Telvora_HR-LT-0117_a_en.pdf']);
  });
});
