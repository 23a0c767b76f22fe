// What a library row shows of a report, whatever the registry knows of it.
import type { Locale } from '../../i18n/locales';
import { operationsDateTime } from '../operationsFrame/operationsFigures';
import type { ReportLibraryRow } from './reportLibraryRow';
import { reportsLibraryText } from './reportsLibraryTexts';

// Exported file names read "Telvora_{computer}_{date}_{language}.pdf".
const exportedName = /^telvora_([^_]+)_/i;

export function reportTitle(row: ReportLibraryRow, locale: Locale): string {
  const recorded = row.metadata?.computerName.trim();
  if (recorded) return recorded;
  const fromName = exportedName.exec(row.fileName)?.[1];
  return fromName ?? reportsLibraryText(locale, 'untitledReport');
}

// ".pdf" becomes "PDF".
export function extensionChip(extension: string): string {
  return extension.replace(/^\./, '').toUpperCase();
}

function oneDecimal(value: number): string {
  return (Math.round(value * 10) / 10).toFixed(1);
}

export function sizeText(sizeBytes: number | null | undefined): string {
  if (typeof sizeBytes !== 'number' || !Number.isFinite(sizeBytes) || sizeBytes < 0) return '—';
  if (sizeBytes < 1024) return `${sizeBytes} B`;
  if (sizeBytes < 1024 * 1024) return `${oneDecimal(sizeBytes / 1024)} KB`;
  return `${oneDecimal(sizeBytes / (1024 * 1024))} MB`;
}

// When the report's scan was made, else when its file last changed.
export function generatedText(row: ReportLibraryRow, locale: Locale): string {
  const createdAt = row.metadata?.createdAt;
  if (createdAt && createdAt.trim() !== '') return operationsDateTime(createdAt, locale);
  return modifiedText(row.modifiedAtMs, locale);
}

// The latest moment a Date can hold.
const latestTime = 8.64e15;

// The host writes 0 when it could not read the time: that is not 1 January 1970.
export function modifiedText(modifiedAtMs: number, locale: Locale): string {
  const readable = Number.isFinite(modifiedAtMs) && modifiedAtMs > 0 && modifiedAtMs <= latestTime;
  return readable ? operationsDateTime(new Date(modifiedAtMs).toISOString(), locale) : '—';
}

export function healthText(row: ReportLibraryRow): string {
  return row.metadata ? `${row.metadata.healthScore}/100` : '—';
}

export function isCurrentEndpointReport(row: ReportLibraryRow, computerName: string): boolean {
  const recorded = row.metadata?.computerName;
  return recorded !== undefined && recorded.toLowerCase() === computerName.toLowerCase();
}

// A search looks at the file name and at the computer, target and scan the registry recorded.
export function searchReports(
  rows: readonly ReportLibraryRow[],
  search: string,
): ReportLibraryRow[] {
  const wanted = search.trim().toLowerCase();
  if (wanted === '') return [...rows];
  return rows.filter((row) =>
    [
      row.fileName,
      row.metadata?.computerName,
      row.metadata?.targetComputerName,
      row.metadata?.scanId,
    ].some((field) => field !== undefined && field.toLowerCase().includes(wanted)),
  );
}
