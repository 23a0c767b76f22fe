// The scan history kept by the host. Reads that fail give nothing; failed writes are reported
// to the caller, who carries on with the scan in memory.
import type { AnalysisResult } from '../model/analysisRecords';
import type { ComputerHistorySummary, ScanHistoryEntry } from '../model/scanHistory';
import { invokeHostCommand } from './hostClient';

// The host keeps whether the simulator answered the scan beside it, not in it.
export async function saveScan(result: AnalysisResult, simulated: boolean): Promise<void> {
  await invokeHostCommand<null>('save_scan', { result, simulated });
}

export async function loadLatestScan(computerName: string): Promise<AnalysisResult | null> {
  try {
    return await invokeHostCommand<AnalysisResult | null>('load_latest_scan', { computerName });
  } catch {
    return null;
  }
}

export async function listScanHistory(computerName: string): Promise<ScanHistoryEntry[]> {
  try {
    return await invokeHostCommand<ScanHistoryEntry[]>('list_scan_history', { computerName });
  } catch {
    return [];
  }
}

export async function listHistoryComputers(): Promise<ComputerHistorySummary[]> {
  try {
    return await invokeHostCommand<ComputerHistorySummary[]>('list_history_computers');
  } catch {
    return [];
  }
}
