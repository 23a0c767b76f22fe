// The computers of the fleet in the explorers' table (sortable headings, rows drawn as a
// virtual list from 200 on), with a search and a band filter above it. A row opens that
// computer's latest scan. Who recorded each latest scan has a column once any computer's scan
// says so (a team store); a local store's table keeps its five.
import { useId } from 'react';
import type { FleetRow } from '../../host/fleetClient';
import { readRecordedBy } from '../../host/recordedBy';
import { useLanguage } from '../../i18n/LanguageProvider';
import { SimulatedMark } from '../../shell/SimulatedMark';
import { ExplorerTable, type ExplorerColumn } from '../explorers/ExplorerTable';
import { operationsDateTime } from '../operationsFrame/operationsFigures';
import { deltaTone, signedDelta } from '../scanHistory/scoreFigures';
import { scoreShown } from './fleetFigures';
import {
  fleetBandFilters,
  isStale,
  scanAgeDays,
  type FleetBandFilter,
  type FleetSort,
  type FleetSortColumn,
} from './fleetTable';

export interface FleetTableProps {
  rows: readonly FleetRow[];
  total: number;
  nowMs: number;
  search: string;
  band: FleetBandFilter;
  sort: FleetSort;
  openingComputer: string | null;
  showRecordedBy: boolean;
  onSearch: (search: string) => void;
  onBand: (band: FleetBandFilter) => void;
  onSort: (column: FleetSortColumn) => void;
  onOpen: (row: FleetRow) => void;
}

function bandFilterKey(band: FleetBandFilter): string {
  return band === 'all' ? 'fleet.allBands' : `health.${band}`;
}

export function FleetTable(props: FleetTableProps) {
  const { locale, text } = useLanguage();
  const searchId = useId();
  const bandId = useId();
  const { nowMs } = props;
  // Shares of the width, in percent, without and with the column of who recorded the scan.
  const widths = props.showRecordedBy
    ? { computer: 22, score: 15, change: 9, problems: 22, age: 16, recordedBy: 16 }
    : { computer: 26, score: 18, change: 10, problems: 26, age: 20, recordedBy: 0 };

  const columns: ExplorerColumn<FleetRow, FleetSortColumn>[] = [
    {
      id: 'computer',
      header: text('fleet.columnComputer'),
      width: widths.computer,
      sortKey: 'name',
      render: (row) => (
        <span className="fleet-computer">
          <button
            type="button"
            className="explorer-row-button fleet-open"
            aria-busy={props.openingComputer === row.targetComputerName || undefined}
          >
            <span className="fleet-computer-name">{row.computerName}</span>
            {row.targetComputerName.toLowerCase() !== row.computerName.toLowerCase() && (
              <span className="fleet-muted">{row.targetComputerName}</span>
            )}
          </button>
          {row.simulated && <SimulatedMark />}
        </span>
      ),
    },
    {
      id: 'score',
      header: text('fleet.columnScore'),
      width: widths.score,
      sortKey: 'score',
      render: (row) => {
        const shown = scoreShown(row.usable, row.healthScore, row.band);
        return (
          <span className="fleet-score">
            <span className={`history-score-badge fleet-badge-${shown.tone}`}>{shown.score}</span>
            <span className="fleet-band">{text(shown.bandKey)}</span>
          </span>
        );
      },
    },
    {
      id: 'change',
      header: text('fleet.columnChange'),
      width: widths.change,
      render: (row) =>
        row.scoreChange === null ? (
          <span className="fleet-muted">—</span>
        ) : (
          <span className={`fleet-change ops-text-${deltaTone(row.scoreChange)}`}>
            {signedDelta(row.scoreChange)}
            <span className="visually-hidden">
              {` (${text('fleet.previousScore', { score: row.previousScore ?? '—' })})`}
            </span>
          </span>
        ),
    },
    {
      id: 'problems',
      header: text('fleet.columnProblems'),
      width: widths.problems,
      sortKey: 'problems',
      render: (row) => (
        <span className="fleet-problems-cell">
          <span>{row.usable ? text('fleet.problemCount', { count: row.problemCount }) : '—'}</span>
          {row.topProblem && (
            <span className="fleet-muted fleet-top-problem" title={row.topProblem.titles[locale]}>
              {row.topProblem.titles[locale]}
            </span>
          )}
        </span>
      ),
    },
    {
      id: 'age',
      header: text('fleet.columnLastScan'),
      width: widths.age,
      sortKey: 'age',
      render: (row) => {
        const days = scanAgeDays(row.finishedAt, nowMs);
        return (
          <span className="fleet-age-cell">
            <span>{operationsDateTime(row.finishedAt, locale)}</span>
            <span className={isStale(row, nowMs) ? 'ops-text-warning' : 'fleet-muted'}>
              {days === null
                ? text('fleet.ageUnknown')
                : days === 0
                  ? text('fleet.ageToday')
                  : text('fleet.ageDays', { count: days })}
            </span>
          </span>
        );
      },
    },
  ];
  if (props.showRecordedBy) {
    columns.push({
      id: 'recordedBy',
      header: text('fleet.columnRecordedBy'),
      width: widths.recordedBy,
      render: (row) => {
        const recordedBy = readRecordedBy(row);
        return (
          recordedBy && (
            <span className="fleet-recorded-cell" title={text('history.recordedBy', recordedBy)}>
              <span>{recordedBy.account}</span>
              <span className="fleet-muted">
                {text('fleet.recordedOn', { computer: recordedBy.computer })}
              </span>
            </span>
          )
        );
      },
    });
  }

  return (
    <>
      <div className="fleet-toolbar">
        <div className="history-search">
          <label htmlFor={searchId} className="visually-hidden">
            {text('fleet.search')}
          </label>
          <span className="history-search-glyph" aria-hidden="true">
            ⌕
          </span>
          <input
            id={searchId}
            type="search"
            value={props.search}
            placeholder={text('fleet.search')}
            onChange={(event) => props.onSearch(event.target.value)}
          />
        </div>
        <label htmlFor={bandId} className="fleet-field-label">
          {text('fleet.bandFilter')}
        </label>
        <select
          id={bandId}
          className="fleet-band-select"
          value={props.band}
          onChange={(event) => props.onBand(event.target.value as FleetBandFilter)}
        >
          {fleetBandFilters.map((band) => (
            <option key={band} value={band}>
              {text(bandFilterKey(band))}
            </option>
          ))}
        </select>
        <p className="fleet-shown">
          {text('fleet.shownCount', { shown: props.rows.length, count: props.total })}
        </p>
      </div>
      {props.rows.length === 0 ? (
        <p className="history-no-match">{text('fleet.noMatch')}</p>
      ) : (
        <ExplorerTable
          label={text('fleet.tableTitle')}
          columns={columns}
          rows={props.rows}
          rowKey={(row) => row.targetComputerName}
          sort={props.sort}
          onSort={props.onSort}
          minWidth={props.showRecordedBy ? 1000 : 860}
          estimatedRowHeight={64}
          onOpenRow={props.onOpen}
          selectedKey={props.openingComputer}
        />
      )}
    </>
  );
}
