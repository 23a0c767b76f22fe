// The scans the endpoint simulator answered, by scan id. The analysis result has no room for
// the mark, so it travels beside it: set where a scan job ends, read wherever the scan is shown,
// stored or reported. A deep analysis adopted into a scan keeps its scan id, and so its mark.
import type { AnalysisResult } from '../model/analysisRecords';

const simulatedScanIds = new Set<string>();

export function markSimulatedScan(scanId: string): void {
  simulatedScanIds.add(scanId);
}

export function isSimulatedScan(scan: Pick<AnalysisResult, 'scanId'> | null): boolean {
  return scan !== null && simulatedScanIds.has(scan.scanId);
}
