// Every stored scan of the endpoint, newest first, each with what changed since the one before.
import { useLanguage } from '../../i18n/LanguageProvider';
import { readRecordedBy } from '../../host/recordedBy';
import type { ScanHistoryEntry } from '../../model/scanHistory';
import { SimulatedMark } from '../../shell/SimulatedMark';
import {
  healthTone,
  operationsDateTime,
  scanDurationText,
} from '../operationsFrame/operationsFigures';
import { OperationsSection } from '../operationsFrame/OperationsSection';
import { entryChange } from './entryChange';
import { countText, deltaTone, signedDelta } from './scoreFigures';

const scanIdLength = 18;

function shortScanId(scanId: string): string {
  return scanId.length > scanIdLength ? `${scanId.slice(0, scanIdLength)}…` : scanId;
}

interface HistoryTimelineProps {
  entries: readonly ScanHistoryEntry[];
  onOpen: (index: number) => void;
}

export function HistoryTimeline({ entries, onOpen }: HistoryTimelineProps) {
  const { locale, text } = useLanguage();
  return (
    <OperationsSection title={text('history.timeline')} subtitle={text('history.timelineSubtitle')}>
      <ul className="history-timeline">
        {entries.map((entry, index) => {
          const change = entryChange(entries, index);
          const recordedBy = readRecordedBy(entry);
          return (
            <li key={entry.scanId}>
              <button type="button" className="history-row" onClick={() => onOpen(index)}>
                <span className="history-row-when">
                  <span className="history-row-time">
                    {operationsDateTime(entry.finishedAt, locale)}
                  </span>
                  <span className="history-row-id">{shortScanId(entry.scanId)}</span>
                  {entry.simulated === true && <SimulatedMark />}
                </span>
                <span
                  className={`history-score-badge history-badge-${healthTone(entry.healthScore)}`}
                >
                  {`${entry.healthScore}/100`}
                </span>
                <span className="history-row-figure">
                  <span className="history-row-label">{text('history.change')}</span>
                  <span className={change ? `ops-text-${deltaTone(change.scoreDelta)}` : undefined}>
                    {change ? signedDelta(change.scoreDelta) : '—'}
                  </span>
                </span>
                <span className="history-row-figure">
                  <span className="history-row-label">{text('history.problems')}</span>
                  <span>{countText(entry.problemCount)}</span>
                </span>
                <span className="history-row-meta">
                  {`${scanDurationText(entry.durationMs)} · ${countText(entry.signalCount)} ${text('history.signals')}`}
                </span>
                {recordedBy && (
                  <span className="history-row-recorded">
                    {text('history.recordedBy', recordedBy)}
                  </span>
                )}
                {change && (change.resolved.length > 0 || change.added.length > 0) && (
                  <span className="history-row-chips">
                    {change.resolved.length > 0 && (
                      <span className="history-chip history-chip-healthy">
                        {text('history.resolved', { count: change.resolved.length })}
                      </span>
                    )}
                    {change.added.length > 0 && (
                      <span className="history-chip history-chip-critical">
                        {text('history.newProblems', { count: change.added.length })}
                      </span>
                    )}
                  </span>
                )}
              </button>
            </li>
          );
        })}
      </ul>
    </OperationsSection>
  );
}
