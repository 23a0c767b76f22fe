// Whether a scan offers a deep-scan card, and whether its result is already in the scan.
import type { AnalysisResult } from '../../model/analysisRecords';
import type { DeepScanDefinition } from './deepScanDefinitions';

type ScanEvidence = Pick<AnalysisResult, 'signals' | 'diagnoses'>;

// Tags are written lower-case and hyphenated; a stray blank or capital still counts.
function tagsOf(diagnosis: object): string[] {
  const tags: unknown = 'tags' in diagnosis ? diagnosis.tags : undefined;
  if (!Array.isArray(tags)) return [];
  return tags.filter((tag) => typeof tag === 'string').map((tag) => tag.trim().toLowerCase());
}

export function hasDeepScanResult(definition: DeepScanDefinition, scan: ScanEvidence): boolean {
  return scan.signals.some((signal) => signal.id === definition.signalId);
}

export function isDeepScanOffered(definition: DeepScanDefinition, scan: ScanEvidence): boolean {
  if (scan.signals.some((signal) => definition.offeredForSignals.includes(signal.id))) return true;
  return scan.diagnoses.some((diagnosis) =>
    tagsOf(diagnosis).some((tag) => definition.offeredForTags.includes(tag)),
  );
}
