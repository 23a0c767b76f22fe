// The decisions of the scan road that do not depend on React: which earlier scan a new one is
// compared with, and whether the two may be compared at all.
import { compareScans, isScanUsable } from '../engine/telvoraEngine';
import type { AnalysisResult, ScanComparison } from '../model/analysisRecords';
import { normalizeComputerName } from '../scan/computerName';

export async function pickPreviousScan(
  current: AnalysisResult | null,
  targetField: string,
  loadLatest: (computerName: string) => Promise<AnalysisResult | null>,
): Promise<AnalysisResult | null> {
  if (
    current &&
    normalizeComputerName(current.target.computerName) === normalizeComputerName(targetField)
  ) {
    return current;
  }
  return loadLatest(normalizeComputerName(targetField));
}

export async function comparisonWith(
  before: AnalysisResult | null,
  after: AnalysisResult,
): Promise<ScanComparison | null> {
  if (!before || !isScanUsable(before) || !isScanUsable(after)) return null;
  if (
    normalizeComputerName(before.target.computerName) !==
    normalizeComputerName(after.target.computerName)
  ) {
    return null;
  }
  return compareScans(before, after);
}
