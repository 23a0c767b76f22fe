import { useId, useSyncExternalStore } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import type { AnalysisResult } from '../../model/analysisRecords';
import type { DeepScanDefinition } from './deepScanDefinitions';
import { hasDeepScanResult } from './deepScanOffer';
import {
  deepScanRunKey,
  deepScanRunState,
  startDeepScanRun,
  subscribeDeepScanRuns,
} from './deepScanRuns';

interface DeepScanCardProps {
  definition: DeepScanDefinition;
  scan: AnalysisResult;
  // Fetches the signal and makes it part of the scan; fails with the message to show.
  run: (definition: DeepScanDefinition, scan: AnalysisResult) => Promise<void>;
}

export function DeepScanCard({ definition, scan, run }: DeepScanCardProps) {
  const { text } = useLanguage();
  const titleId = useId();
  const { family } = definition;
  const key = deepScanRunKey(scan.scanId, family);
  const { running, error } = useSyncExternalStore(subscribeDeepScanRuns, () =>
    deepScanRunState(key),
  );
  const included = hasDeepScanResult(definition, scan);

  const start = () => startDeepScanRun(key, () => run(definition, scan));

  let buttonKey = `${family}.run`;
  if (running) buttonKey = `${family}.running`;
  else if (included) buttonKey = `${family}.runAgain`;
  return (
    <section className="card inv-deep-card" aria-labelledby={titleId} data-deep-scan={family}>
      <h3 id={titleId}>{text(`${family}.title`)}</h3>
      <p className="inv-muted">{text(`${family}.description`)}</p>
      {included && <p className="inv-deep-included">{text(`${family}.resultIncluded`)}</p>}
      <button
        type="button"
        className="primary-button"
        disabled={running}
        aria-busy={running}
        onClick={() => void start()}
      >
        {text(buttonKey)}
      </button>
      {error !== null && (
        <p className="inv-deep-error" role="alert">
          {error}
        </p>
      )}
    </section>
  );
}
