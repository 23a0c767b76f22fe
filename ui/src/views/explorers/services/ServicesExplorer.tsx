// The Windows services of the scanned computer, collected when the section opens, each with
// Telvora's assessment of its state and start mode.
import { useCallback, useId, useMemo, useState } from 'react';
import { useLanguage } from '../../../i18n/LanguageProvider';
import type { SectionViewProps } from '../../sectionViewProps';
import { visibleLineOf } from '../explorerDates';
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
import { serviceAssessmentTone } from './serviceAssessment';
import { ServiceDetailsPanel } from './ServiceDetailsPanel';
import { normaliseServiceInventory, type ServiceInventory } from './serviceInventory';
import {
  defaultServiceSort,
  serviceFilters,
  serviceRowsOf,
  servicesNeedingReview,
  sortServiceRows,
  visibleServiceRows,
  type ServiceFilter,
  type ServiceRow,
  type ServiceSortKey,
} from './serviceRows';
import { serviceStartModeKey, serviceStateKey } from './serviceWords';
import '../../../styles/explorers.css';

const serviceCache = createInventoryCache<ServiceInventory>();

function fetchServices(targetComputerName: string): Promise<ServiceInventory> {
  return fetchInventory('get_services_inventory', targetComputerName, normaliseServiceInventory);
}

export function ServicesExplorer({ scan }: SectionViewProps) {
  const { locale, text } = useLanguage();
  const titleId = useId();
  const { inventory, loading, error, refresh } = useInventory(serviceCache, scan, fetchServices);
  const [query, setQuery] = useState('');
  const [filter, setFilter] = useState<ServiceFilter>('all');
  const [sort, setSort] = useState(defaultServiceSort);
  // Kept by service name, so that a refresh keeps the same service open; a new scan closes it.
  const [selected, setSelected] = useState<{ scanId: string; name: string } | null>(null);
  const closeDetails = useCallback(() => setSelected(null), []);

  const rows = useMemo(
    () => (inventory ? serviceRowsOf(inventory.services, locale) : []),
    [inventory, locale],
  );
  const reviewCount = useMemo(() => servicesNeedingReview(rows), [rows]);
  const sorted = useMemo(() => sortServiceRows(rows, sort, locale), [rows, sort, locale]);
  const shown = useMemo(
    () => visibleServiceRows(sorted, filter, query, locale),
    [sorted, filter, query, locale],
  );
  const selectedRow =
    selected && selected.scanId === scan.scanId
      ? rows.find((row) => row.service.name === selected.name)
      : undefined;

  const columns = useMemo<ExplorerColumn<ServiceRow, ServiceSortKey>[]>(
    () => [
      {
        id: 'displayName',
        header: text('servicesExplorer.name'),
        width: 34,
        sortKey: 'displayName',
        render: ({ service }) => (
          <button type="button" className="explorer-row-button">
            <span className="explorer-strong">{service.displayName}</span>
            {service.isTelvoraCritical && (
              <span className="explorer-chip">{text('servicesExplorer.critical')}</span>
            )}
          </button>
        ),
      },
      {
        id: 'name',
        header: text('servicesExplorer.serviceName'),
        width: 18,
        render: ({ service }) => <span className="explorer-mono">{service.name}</span>,
      },
      {
        id: 'state',
        header: text('servicesExplorer.state'),
        width: 15,
        sortKey: 'state',
        render: ({ service }) => text(serviceStateKey(service.state)),
      },
      {
        id: 'startMode',
        header: text('servicesExplorer.startMode'),
        width: 17,
        sortKey: 'startMode',
        render: ({ service }) =>
          text(serviceStartModeKey(service.startMode, service.delayedAutoStart)),
      },
      {
        id: 'assessment',
        header: text('servicesExplorer.telvoraAssessment'),
        width: 16,
        sortKey: 'assessment',
        render: ({ assessment }) => (
          <ToneBadge tone={serviceAssessmentTone[assessment]}>
            {text(`servicesExplorer.assessment.${assessment}`)}
          </ToneBadge>
        ),
      },
    ],
    [text],
  );

  const computer = inventory?.computerName || scan.computerName;
  return (
    <section className="explorer" aria-labelledby={titleId}>
      <ExplorerHeader
        titleId={titleId}
        eyebrow={text('servicesExplorer.eyebrow')}
        title={text('servicesExplorer.title')}
        summary={
          inventory
            ? text('servicesExplorer.summary', { count: inventory.serviceCount, computer })
            : text('servicesExplorer.lazyDescription')
        }
        refreshLabel={text('servicesExplorer.refresh')}
        loading={loading}
        onRefresh={refresh}
      />
      {loading && (
        <LoadingPanel
          title={text('servicesExplorer.loading')}
          help={text('servicesExplorer.lazyLoading')}
        />
      )}
      {error !== null && (
        <FailurePanel
          title={text('servicesExplorer.failed')}
          message={error}
          retryLabel={text('servicesExplorer.retry')}
          onRetry={refresh}
        />
      )}
      {inventory && (
        <>
          <SummaryTiles
            tiles={[
              { label: text('servicesExplorer.total'), value: inventory.serviceCount },
              { label: text('servicesExplorer.running'), value: inventory.runningCount },
              { label: text('servicesExplorer.stopped'), value: inventory.stoppedCount },
              {
                label: text('servicesExplorer.attention'),
                value: reviewCount,
                amber: reviewCount > 0,
              },
            ]}
          />
          <div className="card explorer-assessment-line">
            <h2>{text('servicesExplorer.assessmentTitle')}</h2>
            <p>
              {reviewCount > 0
                ? text('servicesExplorer.assessmentAttention', { count: reviewCount })
                : text('servicesExplorer.assessmentHealthy')}
            </p>
          </div>
          <div className="card explorer-inventory">
            <SearchRow
              query={query}
              placeholder={text('servicesExplorer.search')}
              onQuery={setQuery}
              visibleLine={visibleLineOf(
                text('servicesExplorer.visible', { count: shown.length }),
                inventory.collectedAt,
                locale,
              )}
              filters={
                <FilterButtons
                  filters={serviceFilters}
                  active={filter}
                  labelOf={(entry) => text(`servicesExplorer.filter.${entry}`)}
                  onFilter={setFilter}
                />
              }
            />
            {shown.length === 0 ? (
              <p className="explorer-empty">{text('servicesExplorer.noResults')}</p>
            ) : (
              <ExplorerTable
                label={text('servicesExplorer.title')}
                columns={columns}
                rows={shown}
                rowKey={(row) => String(row.order)}
                sort={sort}
                onSort={(key) => setSort((current) => nextSort(current, key))}
                minWidth={930}
                estimatedRowHeight={49}
                onOpenRow={(row) => setSelected({ scanId: scan.scanId, name: row.service.name })}
                selectedKey={selectedRow ? String(selectedRow.order) : null}
              />
            )}
          </div>
        </>
      )}
      <p className="explorer-note">{text('servicesExplorer.note')}</p>
      {selectedRow && <ServiceDetailsPanel row={selectedRow} onClose={closeDetails} />}
    </section>
  );
}
