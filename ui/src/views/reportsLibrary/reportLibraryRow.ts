// One report of the library as the host lists it: the file, joined with the context the
// registry kept when it was exported. Read defensively: a damaged answer loses only the rows
// or the context it damaged.
export interface ReportRecord {
  path: string;
  fileName: string;
  format: string;
  computerName: string;
  targetComputerName: string;
  scanId: string;
  healthScore: number;
  problemCount: number;
  createdAt: string;
  locale: string;
  // The report is of a scan the endpoint simulator answered.
  simulated: boolean;
}

export interface ReportLibraryRow {
  fileName: string;
  path: string;
  extension: string;
  sizeBytes: number | null;
  modifiedAtMs: number;
  metadata?: ReportRecord;
}

type Fields = Record<string, unknown>;

const isFields = (value: unknown): value is Fields =>
  value !== null && typeof value === 'object' && !Array.isArray(value);
const textOf = (fields: Fields, name: string): string =>
  typeof fields[name] === 'string' ? fields[name] : '';
const numberOf = (fields: Fields, name: string): number | null => {
  const value = fields[name];
  return typeof value === 'number' && Number.isFinite(value) ? value : null;
};

function readRecord(value: unknown): ReportRecord | undefined {
  if (!isFields(value)) return undefined;
  const healthScore = numberOf(value, 'healthScore');
  const problemCount = numberOf(value, 'problemCount');
  if (healthScore === null || problemCount === null) return undefined;
  return {
    path: textOf(value, 'path'),
    fileName: textOf(value, 'fileName'),
    format: textOf(value, 'format'),
    computerName: textOf(value, 'computerName'),
    targetComputerName: textOf(value, 'targetComputerName'),
    scanId: textOf(value, 'scanId'),
    healthScore,
    problemCount,
    createdAt: textOf(value, 'createdAt'),
    locale: textOf(value, 'locale'),
    // Records written before the mark existed have no such member.
    simulated: value.simulated === true,
  };
}

export function readLibraryRows(value: unknown): ReportLibraryRow[] {
  if (!Array.isArray(value)) return [];
  return value.filter(isFields).flatMap((fields): ReportLibraryRow[] => {
    const path = textOf(fields, 'path');
    if (path === '') return [];
    const metadata = readRecord(fields.metadata);
    return [
      {
        fileName: textOf(fields, 'fileName'),
        path,
        extension: textOf(fields, 'extension'),
        sizeBytes: numberOf(fields, 'sizeBytes'),
        modifiedAtMs: numberOf(fields, 'modifiedAtMs') ?? 0,
        ...(metadata ? { metadata } : {}),
      },
    ];
  });
}
