// The installed applications of the scanned computer, collected when the section opens, with
// the application reliability panel of the scan above them.
import { useId, useMemo, useState } from 'react';
import { useLanguage } from '../../../i18n/LanguageProvider';
import type { SectionViewProps } from '../../sectionViewProps';
import { dash, orDash } from '../documentFields';
import { visibleLineOf } from '../explorerDates';
import { ExplorerHeader } from '../ExplorerHeader';
import { nextSort } from '../explorerSort';
import { ExplorerTable, type ExplorerColumn } from '../ExplorerTable';
import { fetchInventory } from '../fetchInventory';
import { createInventoryCache } from '../inventoryCache';
import { FailurePanel, LoadingPanel } from '../InventoryStatus';
import { SearchRow } from '../SearchRow';
import { SummaryTiles } from '../SummaryTiles';
import { useInventory } from '../useInventory';
import { normaliseApplicationInventory, type ApplicationInventory } from './applicationInventory';
import {
  applicationRowsOf,
  defaultApplicationSort,
  searchApplicationRows,
  sortApplicationRows,
  type ApplicationRow,
  type ApplicationSortKey,
} from './applicationRows';
import { ReliabilityPanel } from './ReliabilityPanel';
import '../../../styles/explorers.css';

const applicationCache = createInventoryCache<ApplicationInventory>();

function fetchApplications(targetComputerName: string): Promise<ApplicationInventory> {
  return fetchInventory(
    'get_installed_applications',
    targetComputerName,
    normaliseApplicationInventory,
  );
}

export function ApplicationsExplorer({ scan }: SectionViewProps) {
  const { locale, text } = useLanguage();
  const titleId = useId();
  const { inventory, loading, error, refresh } = useInventory(
    applicationCache,
    scan,
    fetchApplications,
  );
  const [query, setQuery] = useState('');
  const [sort, setSort] = useState(defaultApplicationSort);
  const rows = useMemo(
    () => (inventory ? applicationRowsOf(inventory.applications, locale) : []),
    [inventory, locale],
  );
  const sorted = useMemo(() => sortApplicationRows(rows, sort, locale), [rows, sort, locale]);
  const shown = useMemo(
    () => searchApplicationRows(sorted, query, locale),
    [sorted, query, locale],
  );

  const columns = useMemo<ExplorerColumn<ApplicationRow, ApplicationSortKey>[]>(
    () => [
      {
        id: 'name',
        header: text('applications.name'),
        width: 28,
        sortKey: 'name',
        render: ({ application }) => (
          <span className="explorer-strong">{orDash(application.name)}</span>
        ),
      },
      {
        id: 'version',
        header: text('applications.version'),
        width: 14,
        sortKey: 'version',
        render: ({ application }) => (
          <span className="explorer-mono">{orDash(application.version)}</span>
        ),
      },
      {
        id: 'publisher',
        header: text('applications.publisher'),
        width: 21,
        sortKey: 'publisher',
        render: ({ application }) => orDash(application.publisher),
      },
      {
        id: 'architecture',
        header: text('applications.architecture'),
        width: 13,
        render: ({ application }) =>
          application.architecture === 'unknown' ? dash : application.architecture,
      },
      {
        id: 'scope',
        header: text('applications.scope'),
        width: 11,
        render: ({ application }) =>
          text(application.scope === 'user' ? 'applications.user' : 'applications.machine'),
      },
      {
        id: 'installDate',
        header: text('applications.installDate'),
        width: 13,
        sortKey: 'installDate',
        render: ({ application }) => orDash(application.installDate),
      },
    ],
    [text],
  );

  const computer = inventory?.computerName || scan.computerName;
  return (
    <section className="explorer" aria-labelledby={titleId}>
      <ExplorerHeader
        titleId={titleId}
        eyebrow={text('applications.eyebrow')}
        title={text('applications.title')}
        summary={
          inventory
            ? text('applications.summary', { count: inventory.applicationCount, computer })
            : text('applications.lazyDescription')
        }
        refreshLabel={text('applications.refresh')}
        loading={loading}
        onRefresh={refresh}
      />
      <ReliabilityPanel scan={scan} />
      {loading && (
        <LoadingPanel
          title={text('applications.loading')}
          help={text('applications.lazyLoading')}
        />
      )}
      {error !== null && (
        <FailurePanel
          title={text('applications.failed')}
          message={error}
          retryLabel={text('applications.retry')}
          onRetry={refresh}
        />
      )}
      {inventory && (
        <>
          <SummaryTiles
            tiles={[
              { label: text('applications.installed'), value: inventory.applicationCount },
              {
                label: text('applications.machineScope'),
                value: inventory.machineApplicationCount,
              },
              { label: text('applications.userScope'), value: inventory.userApplicationCount },
            ]}
          />
          <div className="card explorer-inventory">
            <SearchRow
              query={query}
              placeholder={text('applications.search')}
              onQuery={setQuery}
              visibleLine={visibleLineOf(
                text('applications.visible', { count: shown.length }),
                inventory.collectedAt,
                locale,
              )}
            />
            {shown.length === 0 ? (
              <p className="explorer-empty">{text('applications.noResults')}</p>
            ) : (
              <ExplorerTable
                label={text('applications.title')}
                columns={columns}
                rows={shown}
                rowKey={(row) => String(row.order)}
                sort={sort}
                onSort={(key) => setSort((current) => nextSort(current, key))}
                minWidth={840}
                estimatedRowHeight={45}
              />
            )}
          </div>
        </>
      )}
      <p className="explorer-note">{text('applications.inventoryNote')}</p>
    </section>
  );
}
