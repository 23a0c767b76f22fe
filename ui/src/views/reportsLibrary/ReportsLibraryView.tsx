// The reports found in the local reports folder, with what the registry remembers of each:
// generate a new one, search them, open one or the folder.
import { useId, useState } from 'react';
import { invokeHostCommand } from '../../host/hostClient';
import { useLanguage } from '../../i18n/LanguageProvider';
import { useShell } from '../../shell/ShellContext';
import { VirtualRows } from '../lists/VirtualRows';
import { MetricTiles } from '../operationsFrame/MetricTiles';
import { OperationsEmptyState } from '../operationsFrame/OperationsEmptyState';
import { OperationsFrame } from '../operationsFrame/OperationsFrame';
import { OperationsSection } from '../operationsFrame/OperationsSection';
import type { SectionViewProps } from '../sectionViewProps';
import { ReportRow } from './ReportRow';
import { isCurrentEndpointReport, modifiedText, searchReports } from './reportRowTexts';
import { useReportsLibrary } from './useReportsLibrary';
import '../../styles/history.css';

export function ReportsLibraryView({ scan }: SectionViewProps) {
  const { locale, text } = useLanguage();
  const { state, operations } = useShell();
  const library = useReportsLibrary();
  const [search, setSearch] = useState('');
  const searchId = useId();
  const shown = searchReports(library.rows, search);
  const currentCount = library.rows.filter((row) =>
    isCurrentEndpointReport(row, scan.computerName),
  ).length;
  const latest = library.rows[0];

  const generate = async () => {
    await operations.exportReport();
    await library.reload();
  };

  return (
    <OperationsFrame
      title={text('reportsLibrary.title')}
      subtitle={text('reportsLibrary.subtitle')}
      scan={scan}
      actions={
        <>
          <button
            type="button"
            className="secondary-button"
            onClick={() =>
              void invokeHostCommand('open_telvora_reports_folder').catch(() => undefined)
            }
          >
            {text('reportsLibrary.openFolder')}
          </button>
          <button
            type="button"
            className="primary-button"
            disabled={state.exportingReport}
            onClick={() => void generate()}
          >
            {text(state.exportingReport ? 'report.exporting' : 'reportsLibrary.generate')}
          </button>
        </>
      }
    >
      <MetricTiles
        tiles={[
          {
            id: 'stored',
            label: text('reportsLibrary.storedReports'),
            value: library.rows.length,
          },
          {
            id: 'current',
            label: text('reportsLibrary.currentEndpoint'),
            value: currentCount,
            tone: currentCount > 0 ? 'accent' : 'default',
          },
          {
            id: 'latest',
            label: text('reportsLibrary.latestReport'),
            value: latest ? modifiedText(latest.modifiedAtMs, locale) : '—',
            compact: true,
          },
        ]}
      />
      <OperationsSection
        title={text('reportsLibrary.libraryTitle')}
        subtitle={text('reportsLibrary.librarySubtitle')}
      >
        <div className="reports-toolbar">
          <div className="history-search">
            <label htmlFor={searchId} className="visually-hidden">
              {text('reportsLibrary.search')}
            </label>
            <span className="history-search-glyph" aria-hidden="true">
              ⌕
            </span>
            <input
              id={searchId}
              type="search"
              value={search}
              placeholder={text('reportsLibrary.search')}
              onChange={(event) => setSearch(event.target.value)}
            />
          </div>
          <button
            type="button"
            className="secondary-button"
            disabled={library.loading}
            onClick={() => void library.reload()}
          >
            {text(library.loading ? 'reportsLibrary.loading' : 'reportsLibrary.refresh')}
          </button>
        </div>
        {library.loadError !== null && (
          <p className="reports-load-failed" role="alert">
            {text('reportsLibrary.loadFailed', { error: library.loadError })}
          </p>
        )}
        {library.loading && library.rows.length === 0 ? (
          <p className="reports-loading">{text('reportsLibrary.loading')}</p>
        ) : shown.length === 0 ? (
          search.trim() !== '' ? (
            <OperationsEmptyState title={text('reportsLibrary.noSearchResults')} compact />
          ) : (
            <OperationsEmptyState
              title={text('reportsLibrary.emptyTitle')}
              description={text('reportsLibrary.emptyDescription')}
            />
          )
        ) : (
          <VirtualRows
            rows={shown}
            rowKey={(row) => row.path}
            renderRow={(row) => <ReportRow row={row} currentComputer={scan.computerName} />}
            estimatedRowHeight={88}
            className="reports-list"
            label={text('reportsLibrary.libraryTitle')}
          />
        )}
      </OperationsSection>
      <p className="history-footnote">{text('reportsLibrary.storageNote')}</p>
    </OperationsFrame>
  );
}
