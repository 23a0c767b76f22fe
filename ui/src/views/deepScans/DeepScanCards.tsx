// The two deep-scan cards of the overview's advanced analysis, each offered only where the scan
// points at the servicing stack.
import { useCallback } from 'react';
import { analyzeAgainWithSignal } from '../../engine/telvoraEngine';
import { invokeHostCommand } from '../../host/hostClient';
import type { AnalysisResult } from '../../model/analysisRecords';
import { useShell } from '../../shell/ShellContext';
import { pageDeepScanAdoption } from './deepScanAdoption';
import { DeepScanCard } from './DeepScanCard';
import { deepScanDefinitions, type DeepScanDefinition } from './deepScanDefinitions';
import { isDeepScanOffered } from './deepScanOffer';
import { fetchDeepScanSignal } from './deepScanSignal';
import '../../styles/investigations.css';

export function DeepScanCards({ scan }: { scan: AnalysisResult }) {
  const { adoptScan } = useShell().operations;
  const adoption = pageDeepScanAdoption(scan);

  const run = useCallback(
    async (definition: DeepScanDefinition, asked: AnalysisResult) => {
      const signal = await fetchDeepScanSignal(
        definition,
        asked.target.computerName,
        invokeHostCommand,
      );
      await adoption.adopt(asked.scanId, signal, {
        analyzeAgain: analyzeAgainWithSignal,
        adopt: adoptScan,
      });
    },
    [adoption, adoptScan],
  );

  const offered = deepScanDefinitions.filter((definition) => isDeepScanOffered(definition, scan));
  if (offered.length === 0) return null;
  return (
    <>
      {offered.map((definition) => (
        <DeepScanCard key={definition.family} definition={definition} scan={scan} run={run} />
      ))}
    </>
  );
}
