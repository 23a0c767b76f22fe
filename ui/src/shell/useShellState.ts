// The application state every view shares, and the operations that change it.
import { useCallback, useMemo, useRef, useState } from 'react';
import { isScanUsable } from '../engine/telvoraEngine';
import { loadLatestScan, saveScan } from '../host/scanHistoryStore';
import { useLanguage } from '../i18n/LanguageProvider';
import type { TextValues } from '../i18n/lookUpText';
import type { AnalysisResult, ScanComparison } from '../model/analysisRecords';
import type { ScanJobStatus } from '../model/scanJobStatus';
import { runScan } from '../scan/runScan';
import { isSimulatedScan, markSimulatedScan } from '../scan/simulatedScans';
import { afterNextPaint } from './afterNextPaint';
import type { SectionId } from './navigation';
import { exportReportFile } from './reportExport';
import { comparisonWith, pickPreviousScan } from './scanRoad';

export interface ShellState {
  currentScan: AnalysisResult | null;
  // The endpoint simulator answered the current scan: every view of it says so.
  currentScanSimulated: boolean;
  targetComputerName: string;
  scanning: boolean;
  scanProgress: ScanJobStatus | null;
  scanError: string | null;
  selectedProblemId: string | null;
  lastComparison: ScanComparison | null;
  // Kept as a key so that a change of language redraws it.
  reportMessage: { key: string; values?: TextValues } | null;
  exportingReport: boolean;
  activeSection: SectionId;
}

export interface ShellOperations {
  setTargetComputerName: (name: string) => void;
  setActiveSection: (section: SectionId) => void;
  selectProblem: (problemId: string | null) => void;
  runTopBarScan: () => Promise<void>;
  runPostRemediationScan: () => Promise<AnalysisResult>;
  adoptScan: (result: AnalysisResult) => Promise<void>;
  openStoredScan: (result: AnalysisResult, simulated: boolean) => void;
  exportReport: () => Promise<void>;
}

function messageOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

async function storeQuietly(result: AnalysisResult): Promise<void> {
  // The scan stays on screen even when it cannot be kept.
  await saveScan(result, isSimulatedScan(result)).catch(() => undefined);
}

export function useShellState(): [ShellState, ShellOperations] {
  const { locale } = useLanguage();
  const [state, setState] = useState<ShellState>({
    currentScan: null,
    currentScanSimulated: false,
    targetComputerName: 'localhost',
    scanning: false,
    scanProgress: null,
    scanError: null,
    selectedProblemId: null,
    lastComparison: null,
    reportMessage: null,
    exportingReport: false,
    activeSection: 'overview',
  });
  // Every change goes through update, which keeps this copy current at once: operations read
  // it (a second click while a scan starts sees "scanning") without being rebuilt each change.
  const latest = useRef(state);
  const update = useCallback((change: Partial<ShellState>) => {
    latest.current = { ...latest.current, ...change };
    setState(latest.current);
  }, []);

  const runTopBarScan = useCallback(async () => {
    const { scanning, targetComputerName, currentScan } = latest.current;
    if (scanning || targetComputerName.trim() === '') return;
    update({ scanning: true, scanError: null, scanProgress: null });
    try {
      const previous = await pickPreviousScan(currentScan, targetComputerName, loadLatestScan);
      const result = await runScan(targetComputerName, (status) =>
        update({ scanProgress: status }),
      );
      const comparison = await comparisonWith(previous, result);
      update({
        lastComparison: comparison,
        currentScan: result,
        currentScanSimulated: isSimulatedScan(result),
        selectedProblemId: null,
      });
      // Storing sends the whole result back to the host, hundreds of milliseconds of the page's
      // time for a large scan: it waits until the scan is drawn, and the scan counts as
      // finished once it is stored.
      await afterNextPaint();
      await storeQuietly(result);
    } catch (error) {
      update({ scanError: messageOf(error) });
    } finally {
      update({ scanning: false, scanProgress: null });
    }
  }, [update]);

  const runPostRemediationScan = useCallback(() => {
    const { currentScan, targetComputerName } = latest.current;
    // The scan's own target, not the name the computer reports: a repaired local computer must
    // be scanned as the local computer again, or its validation scan would be a remote one.
    return runScan(currentScan ? currentScan.target.computerName : targetComputerName);
  }, []);

  const adoptScan = useCallback(
    async (result: AnalysisResult) => {
      const { currentScan, selectedProblemId } = latest.current;
      const comparison = await comparisonWith(currentScan, result);
      const keepSelection =
        selectedProblemId !== null && result.problems.some((p) => p.id === selectedProblemId);
      update({
        lastComparison: comparison,
        currentScan: result,
        currentScanSimulated: isSimulatedScan(result),
        selectedProblemId: keepSelection ? selectedProblemId : null,
      });
      await afterNextPaint();
      await storeQuietly(result);
    },
    [update],
  );

  // A scan read back from the store is shown as it was analysed and stored, and not stored
  // again. The target field takes its computer, so the next scan from the top bar is of it.
  const openStoredScan = useCallback(
    (result: AnalysisResult, simulated: boolean) => {
      if (simulated) markSimulatedScan(result.scanId);
      update({
        lastComparison: null,
        currentScan: result,
        currentScanSimulated: simulated,
        targetComputerName: result.target.computerName,
        selectedProblemId: null,
        scanError: null,
        activeSection: 'overview',
      });
    },
    [update],
  );

  const exportReport = useCallback(async () => {
    const { currentScan, currentScanSimulated, lastComparison } = latest.current;
    if (!currentScan) return;
    if (!isScanUsable(currentScan)) {
      update({ reportMessage: { key: 'report.unavailableIncompleteScan' } });
      return;
    }
    update({ exportingReport: true, reportMessage: null });
    try {
      const path = await exportReportFile({
        scan: currentScan,
        comparison: lastComparison,
        locale,
        simulated: currentScanSimulated,
      });
      update({ reportMessage: { key: 'report.saved', values: { path } } });
    } catch (error) {
      update({ reportMessage: { key: 'report.failed', values: { error: messageOf(error) } } });
    } finally {
      update({ exportingReport: false });
    }
  }, [locale, update]);

  const operations = useMemo<ShellOperations>(
    () => ({
      setTargetComputerName: (name: string) => update({ targetComputerName: name }),
      setActiveSection: (section: SectionId) => update({ activeSection: section }),
      selectProblem: (problemId: string | null) => update({ selectedProblemId: problemId }),
      runTopBarScan,
      runPostRemediationScan,
      adoptScan,
      openStoredScan,
      exportReport,
    }),
    [update, runTopBarScan, runPostRemediationScan, adoptScan, openStoredScan, exportReport],
  );
  return [state, operations];
}
