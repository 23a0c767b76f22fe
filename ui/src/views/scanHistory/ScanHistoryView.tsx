// The scan history of one endpoint at a time: which endpoints have stored scans, the figures
// and score trend of the chosen one, and its scans with the change from each to the next.
import { useMemo, useState } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import { useShell } from '../../shell/ShellContext';
import { TeamStoreBanner } from '../../shell/TeamStoreBanner';
import { useTeamStore } from '../../shell/useTeamStore';
import { MetricTiles, type MetricTone } from '../operationsFrame/MetricTiles';
import { healthTone, scanDurationText } from '../operationsFrame/operationsFigures';
import { OperationsEmptyState } from '../operationsFrame/OperationsEmptyState';
import { OperationsFrame } from '../operationsFrame/OperationsFrame';
import { OperationsSection } from '../operationsFrame/OperationsSection';
import type { SectionViewProps } from '../sectionViewProps';
import { currentEndpoint } from './currentEndpoint';
import { endpointList, shownEndpoints } from './endpointList';
import { EndpointSelector } from './EndpointSelector';
import { EntryDetailsPanel } from './EntryDetailsPanel';
import { entryChange } from './entryChange';
import { HistoryTimeline } from './HistoryTimeline';
import { historyStatistics } from './historyStatistics';
import { ScoreTrendChart } from './ScoreTrendChart';
import { scoreOutOf100 } from './scoreFigures';
import { useHistoryStore } from './useHistoryStore';
import '../../styles/history.css';

function scoreTone(score: number | null): MetricTone {
  return score === null ? 'default' : healthTone(score);
}

export function ScanHistoryView({ scan }: SectionViewProps) {
  const { text } = useLanguage();
  const { scanning } = useShell().state;
  const current = currentEndpoint(scan);
  const [selected, setSelected] = useState(current);
  const [search, setSearch] = useState('');
  const [openScanId, setOpenScanId] = useState<string | null>(null);
  const teamStore = useTeamStore();
  const storeOut = teamStore.reason !== null;
  // The shell writes a scan to the store while it shows it; the end of scanning says the
  // write is done. A team store that is back may hold what it could not give.
  const store = useHistoryStore(
    current,
    selected,
    `${scan.scanId}:${String(scanning)}:${teamStore.comebacks}`,
  );
  const entries = store.entries;

  const endpoints = useMemo(
    () => shownEndpoints(endpointList(store.computers, current, store.currentHistory), search),
    [store.computers, store.currentHistory, current, search],
  );
  const statistics = historyStatistics(entries ?? []);
  const openIndex = entries?.findIndex((entry) => entry.scanId === openScanId) ?? -1;
  const openEntry = entries?.[openIndex];

  const choose = (computerName: string) => {
    setSelected(computerName);
    setSearch('');
    setOpenScanId(null);
  };

  return (
    <OperationsFrame
      title={text('history.title')}
      subtitle={text('history.subtitle', { computer: selected })}
      scan={scan}
    >
      <TeamStoreBanner reason={teamStore.reason} />
      <EndpointSelector
        endpoints={endpoints}
        current={current}
        selected={selected}
        search={search}
        storeOut={storeOut}
        onSearch={setSearch}
        onSelect={choose}
      />
      <MetricTiles
        tiles={[
          {
            id: 'scans',
            label: text('history.scans'),
            // A store that is out has not said how many scans it holds.
            value: storeOut && statistics.scanCount === 0 ? '—' : statistics.scanCount,
          },
          {
            id: 'latest',
            label: text('history.latestScore'),
            value: scoreOutOf100(statistics.latestScore),
            tone: scoreTone(statistics.latestScore),
          },
          {
            id: 'best',
            label: text('history.bestScore'),
            value: scoreOutOf100(statistics.bestScore),
            tone: scoreTone(statistics.bestScore),
          },
          {
            id: 'worst',
            label: text('history.worstScore'),
            value: scoreOutOf100(statistics.worstScore),
            tone: scoreTone(statistics.worstScore),
          },
          {
            id: 'duration',
            label: text('history.averageDuration'),
            value: scanDurationText(statistics.averageDurationMs),
            compact: true,
          },
        ]}
      />
      {/* A store that is out has not said that there is nothing. */}
      {entries !== null && entries.length === 0 && !storeOut && (
        <OperationsSection title={text('history.timeline')}>
          <OperationsEmptyState
            title={text('history.emptyTitle')}
            description={text('history.emptyDescription')}
          />
        </OperationsSection>
      )}
      {entries !== null && entries.length > 0 && (
        <>
          <ScoreTrendChart entries={entries} />
          <HistoryTimeline
            entries={entries}
            onOpen={(index) => setOpenScanId(entries[index]?.scanId ?? null)}
          />
        </>
      )}
      <p className="history-footnote">{text('history.storageNote')}</p>
      {entries && openEntry && (
        <EntryDetailsPanel
          entry={openEntry}
          change={entryChange(entries, openIndex)}
          onClose={() => setOpenScanId(null)}
        />
      )}
    </OperationsFrame>
  );
}
