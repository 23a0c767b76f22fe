// The Plug and Play drivers of the scanned computer, collected when the section opens, with
// the collector's verdict on each device and its driver.
import { useCallback, useId, useMemo, useState } from 'react';
import { useLanguage } from '../../../i18n/LanguageProvider';
import type { SectionViewProps } from '../../sectionViewProps';
import { orDash } from '../documentFields';
import { driverDateText, visibleLineOf } from '../explorerDates';
import { ExplorerHeader } from '../ExplorerHeader';
import { nextSort } from '../explorerSort';
import { ExplorerTable, type ExplorerColumn } from '../ExplorerTable';
import { fetchInventory } from '../fetchInventory';
import { createInventoryCache } from '../inventoryCache';
import { FailurePanel, LoadingPanel } from '../InventoryStatus';
import { FilterButtons, SearchRow } from '../SearchRow';
import { SummaryTiles } from '../SummaryTiles';
import { ToneBadge } from '../ToneBadge';
import { useInventory } from '../useInventory';
import { DriverDetailsPanel } from './DriverDetailsPanel';
import { normaliseDriverInventory, type DriverInventory } from './driverInventory';
import {
  defaultDriverSort,
  driverAssessmentTone,
  driverFilters,
  driverRowsOf,
  sortDriverRows,
  visibleDriverRows,
  type DriverFilter,
  type DriverRow,
  type DriverSortKey,
} from './driverRows';
import { driverAssessmentKey, driverFilterKey } from './driverWords';
import '../../../styles/explorers.css';

const driverCache = createInventoryCache<DriverInventory>();

function fetchDrivers(targetComputerName: string): Promise<DriverInventory> {
  return fetchInventory('get_drivers_inventory', targetComputerName, normaliseDriverInventory);
}

export function DriversExplorer({ scan }: SectionViewProps) {
  const { locale, text } = useLanguage();
  const titleId = useId();
  const { inventory, loading, error, refresh } = useInventory(driverCache, scan, fetchDrivers);
  const [query, setQuery] = useState('');
  const [filter, setFilter] = useState<DriverFilter>('all');
  const [sort, setSort] = useState(defaultDriverSort);
  // The open driver belongs to the inventory it was opened from: a refresh or a new scan
  // closes it.
  const [selected, setSelected] = useState<{ inventory: DriverInventory; row: DriverRow } | null>(
    null,
  );
  const closeDetails = useCallback(() => setSelected(null), []);
  const refreshAndClose = useCallback(() => {
    setSelected(null);
    refresh();
  }, [refresh]);

  const rows = useMemo(
    () => (inventory ? driverRowsOf(inventory.drivers, locale) : []),
    [inventory, locale],
  );
  const sorted = useMemo(() => sortDriverRows(rows, sort, locale), [rows, sort, locale]);
  const shown = useMemo(
    () => visibleDriverRows(sorted, filter, query, locale),
    [sorted, filter, query, locale],
  );
  const selectedRow = selected && selected.inventory === inventory ? selected.row : null;

  const columns = useMemo<ExplorerColumn<DriverRow, DriverSortKey>[]>(
    () => [
      {
        id: 'device',
        header: text('drivers.device'),
        width: 31,
        sortKey: 'deviceName',
        render: ({ driver }) => (
          <button type="button" className="explorer-row-button">
            <span className="explorer-strong">{orDash(driver.deviceName)}</span>
            <span className="explorer-mono explorer-muted explorer-cut">
              {orDash(driver.infName ?? driver.deviceId)}
            </span>
          </button>
        ),
      },
      {
        id: 'class',
        header: text('drivers.class'),
        width: 13,
        render: ({ driver }) => orDash(driver.deviceClass),
      },
      {
        id: 'provider',
        header: text('drivers.provider'),
        width: 16,
        sortKey: 'provider',
        render: ({ driver }) => orDash(driver.provider),
      },
      {
        id: 'version',
        header: text('drivers.version'),
        width: 14,
        sortKey: 'version',
        render: ({ driver }) => <span className="explorer-mono">{orDash(driver.version)}</span>,
      },
      {
        id: 'date',
        header: text('drivers.date'),
        width: 12,
        sortKey: 'driverDate',
        render: ({ driver }) =>
          orDash(driver.driverDate === null ? null : driverDateText(driver.driverDate, locale)),
      },
      {
        id: 'assessment',
        header: text('drivers.assessment'),
        width: 14,
        sortKey: 'assessment',
        render: ({ driver }) => (
          <ToneBadge tone={driverAssessmentTone[driver.assessment]}>
            {text(driverAssessmentKey[driver.assessment])}
          </ToneBadge>
        ),
      },
    ],
    [text, locale],
  );

  const computer = inventory?.computerName || scan.computerName;
  const attention = inventory ? inventory.deviceErrorCount + inventory.unsignedCount : 0;
  return (
    <section className="explorer" aria-labelledby={titleId}>
      <ExplorerHeader
        titleId={titleId}
        eyebrow={text('drivers.eyebrow')}
        title={text('drivers.title')}
        summary={
          inventory
            ? text('drivers.summary', { count: inventory.driverCount, computer })
            : text('drivers.lazyDescription')
        }
        refreshLabel={text('drivers.refresh')}
        loading={loading}
        onRefresh={refreshAndClose}
      />
      {loading && (
        <LoadingPanel title={text('drivers.loading')} help={text('drivers.lazyLoading')} />
      )}
      {error !== null && (
        <FailurePanel
          title={text('drivers.failed')}
          message={error}
          retryLabel={text('drivers.retry')}
          onRetry={refreshAndClose}
        />
      )}
      {inventory && (
        <>
          <SummaryTiles
            tiles={[
              { label: text('drivers.installed'), value: inventory.driverCount },
              { label: text('drivers.needsAttention'), value: attention, amber: attention > 0 },
              {
                label: text('drivers.deviceErrors'),
                value: inventory.deviceErrorCount,
                amber: inventory.deviceErrorCount > 0,
              },
              {
                label: text('drivers.unsigned'),
                value: inventory.unsignedCount,
                amber: inventory.unsignedCount > 0,
              },
              { label: text('drivers.disabled'), value: inventory.disabledCount },
            ]}
          />
          <div className="card explorer-assessment-line">
            <h2>{text('drivers.assessmentTitle')}</h2>
            <p>
              {attention > 0
                ? text('drivers.assessmentAttention', { count: attention })
                : text('drivers.assessmentHealthy')}
            </p>
          </div>
          <div className="card explorer-inventory">
            <SearchRow
              query={query}
              placeholder={text('drivers.search')}
              onQuery={setQuery}
              visibleLine={visibleLineOf(
                text('drivers.visible', { count: shown.length }),
                inventory.collectedAt,
                locale,
              )}
              filters={
                <FilterButtons
                  filters={driverFilters}
                  active={filter}
                  labelOf={(entry) => text(driverFilterKey[entry])}
                  onFilter={setFilter}
                />
              }
            />
            {shown.length === 0 ? (
              <p className="explorer-empty">{text('drivers.noResults')}</p>
            ) : (
              <ExplorerTable
                label={text('drivers.title')}
                columns={columns}
                rows={shown}
                rowKey={(row) => String(row.order)}
                sort={sort}
                onSort={(key) => setSort((current) => nextSort(current, key))}
                minWidth={1040}
                estimatedRowHeight={63}
                onOpenRow={(row) => setSelected({ inventory, row })}
                selectedKey={selectedRow ? String(selectedRow.order) : null}
              />
            )}
          </div>
        </>
      )}
      <p className="explorer-note">{text('drivers.inventoryNote')}</p>
      {selectedRow && <DriverDetailsPanel driver={selectedRow.driver} onClose={closeDetails} />}
    </section>
  );
}
