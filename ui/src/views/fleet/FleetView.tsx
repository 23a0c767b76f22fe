// The fleet: every computer with a stored scan, its health and how long ago it was scanned, the
// problems the computers share, and the two ways to add to it (scanning several computers,
// importing scan files). It reads the store, not the scan on screen, so it is open before the
// first scan; opening a computer puts its latest stored scan on screen.
import { useCallback, useMemo, useState } from 'react';
import type { FleetProblemComputer, FleetRow } from '../../host/fleetClient';
import { readRecordedBy } from '../../host/recordedBy';
import { loadLatestScan } from '../../host/scanHistoryStore';
import { useLanguage } from '../../i18n/LanguageProvider';
import { useShell } from '../../shell/ShellContext';
import { TeamStoreBanner } from '../../shell/TeamStoreBanner';
import { useTeamStore } from '../../shell/useTeamStore';
import { OperationsEmptyState } from '../operationsFrame/OperationsEmptyState';
import { OperationsSection } from '../operationsFrame/OperationsSection';
import { FleetImportPanel } from './FleetImportPanel';
import { FleetProblems } from './FleetProblems';
import { FleetScanPanel } from './FleetScanPanel';
import { FleetTable } from './FleetTable';
import {
  defaultFleetSort,
  nextFleetSort,
  shownFleetRows,
  type FleetBandFilter,
  type FleetSort,
} from './fleetTable';
import { fleetTileCounts } from './fleetTiles';
import { FleetTiles } from './FleetTiles';
import { useFleetData } from './useFleetData';
import '../../styles/operations.css';
import '../../styles/history.css';
import '../../styles/explorers.css';
import '../../styles/fleet.css';

type OpenedComputer = Pick<FleetRow, 'computerName' | 'targetComputerName' | 'simulated'>;

export function FleetView() {
  const { locale, text } = useLanguage();
  const { operations } = useShell();
  const teamStore = useTeamStore();
  const [data, refresh] = useFleetData(teamStore.comebacks);
  const [search, setSearch] = useState('');
  const [band, setBand] = useState<FleetBandFilter>('all');
  const [sort, setSort] = useState<FleetSort>(defaultFleetSort);
  const [opening, setOpening] = useState<string | null>(null);
  const [openError, setOpenError] = useState<string | null>(null);

  const rows = data.rows;
  const counts = useMemo(() => fleetTileCounts(rows ?? [], data.readAtMs), [rows, data.readAtMs]);
  const showRecordedBy = useMemo(
    () => (rows ?? []).some((row) => readRecordedBy(row) !== null),
    [rows],
  );
  const shown = useMemo(
    () => shownFleetRows(rows ?? [], { search, band, sort, locale }),
    [rows, search, band, sort, locale],
  );

  const open = useCallback(
    async (computer: OpenedComputer | FleetProblemComputer) => {
      setOpening(computer.targetComputerName);
      setOpenError(null);
      const result = await loadLatestScan(computer.targetComputerName);
      setOpening(null);
      if (result) {
        operations.openStoredScan(result, computer.simulated);
      } else {
        setOpenError(text('fleet.openFailed', { computer: computer.computerName }));
      }
    },
    [operations, text],
  );

  return (
    <div className="ops-page fleet-page">
      <header className="ops-header">
        <div className="ops-header-text">
          <p className="view-eyebrow ops-eyebrow">{text('shell.workspace')}</p>
          <h1>{text('fleet.title')}</h1>
          <p className="ops-subtitle">{text('fleet.subtitle')}</p>
        </div>
      </header>
      <TeamStoreBanner reason={teamStore.reason} />
      {data.error && (
        <p className="fleet-error" role="alert">
          {data.error}
        </p>
      )}
      <FleetTiles counts={counts} />
      <div className="fleet-actions">
        <FleetScanPanel onComputersDone={refresh} />
        <FleetImportPanel onImported={refresh} />
      </div>
      <OperationsSection
        title={text('fleet.tableTitle')}
        subtitle={text('fleet.tableSubtitle')}
        className="fleet-computers"
      >
        {openError && (
          <p className="fleet-error" role="alert">
            {openError}
          </p>
        )}
        {rows !== null && rows.length === 0 ? (
          <OperationsEmptyState
            title={text('fleet.emptyTitle')}
            description={text('fleet.emptyDescription')}
          />
        ) : (
          rows !== null && (
            <FleetTable
              rows={shown}
              total={rows.length}
              nowMs={data.readAtMs}
              search={search}
              band={band}
              sort={sort}
              openingComputer={opening}
              showRecordedBy={showRecordedBy}
              onSearch={setSearch}
              onBand={setBand}
              onSort={(column) => setSort((current) => nextFleetSort(current, column))}
              onOpen={(row) => void open(row)}
            />
          )
        )}
      </OperationsSection>
      <FleetProblems
        problems={data.rows === null ? null : data.problems}
        onOpen={(computer) => void open(computer)}
      />
    </div>
  );
}
