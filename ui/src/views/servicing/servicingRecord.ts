// The servicing investigation's evidence: one raw-data object per servicing area, and the
// diagnoses of the servicing chain in scan order.
import type { Diagnosis, Signal } from '../../model/analysisRecords';
import { isRawRecord, type RawRecord } from '../investigations/rawReading';

export type ServicingArea = 'componentStore' | 'cbs' | 'sfc' | 'panther';

export const servicingAreas: readonly ServicingArea[] = ['componentStore', 'cbs', 'sfc', 'panther'];

// Each area shows the first signal of the scan, in scan order, whose id is in its list.
const areaSignalIds: Record<ServicingArea, readonly string[]> = {
  componentStore: [
    'componentStore.health',
    'componentStore.dism.checkHealth',
    'componentStore.dism.scanHealth',
  ],
  cbs: ['servicing.cbs.recentErrors'],
  sfc: ['system.sfc.verifyOnly'],
  panther: ['upgrade.panther.analysis'],
};

const servicingDiagnosisIds = new Set([
  'diagnosis.servicing.cbsRecentFailures',
  'diagnosis.system.sfcIntegrityViolations',
  'diagnosis.system.sfcVerifyFailed',
  'diagnosis.system.sfcVerifyTimedOut',
  'diagnosis.upgrade.pantherCompatibilityBlock',
  'diagnosis.upgrade.pantherDriverFailure',
  'diagnosis.upgrade.pantherFailure',
  'diagnosis.upgrade.pantherInsufficientStorage',
  'diagnosis.upgrade.pantherRollback',
  'diagnosis.upgrade.pantherServicingFailure',
]);

export interface ServicingRecord {
  areas: Record<ServicingArea, RawRecord | null>;
  diagnoses: Diagnosis[];
}

export interface ServicingRow {
  key: string;
  value: string;
}

const rowsShown = 8;

function areaRawData(signals: readonly Signal[], area: ServicingArea): RawRecord | null {
  const ids = areaSignalIds[area];
  const signal = signals.find((candidate) => ids.includes(candidate.id));
  return signal && isRawRecord(signal.rawData) ? signal.rawData : null;
}

export function isServicingDiagnosis(diagnosis: Diagnosis): boolean {
  return (
    typeof diagnosis.id === 'string' &&
    (diagnosis.id.startsWith('diagnosis.componentStore.') ||
      servicingDiagnosisIds.has(diagnosis.id))
  );
}

export function servicingRecord(
  signals: readonly Signal[],
  diagnoses: readonly Diagnosis[],
): ServicingRecord {
  return {
    areas: {
      componentStore: areaRawData(signals, 'componentStore'),
      cbs: areaRawData(signals, 'cbs'),
      sfc: areaRawData(signals, 'sfc'),
      panther: areaRawData(signals, 'panther'),
    },
    diagnoses: diagnoses.filter(isServicingDiagnosis),
  };
}

function plainValueText(value: unknown): string | null {
  if (value === null) return '—';
  if (typeof value === 'string') return value.trim() === '' ? '—' : value;
  if (typeof value === 'number') return Number.isFinite(value) ? String(value) : '—';
  if (typeof value === 'boolean') return String(value);
  return null;
}

// The area's plain values in the object's own key order; lists and objects are left out.
export function servicingRows(raw: RawRecord | null): ServicingRow[] {
  const rows: ServicingRow[] = [];
  if (!raw) return rows;
  for (const [key, value] of Object.entries(raw)) {
    const shown = plainValueText(value);
    if (shown === null) continue;
    rows.push({ key, value: shown });
    if (rows.length === rowsShown) break;
  }
  return rows;
}
