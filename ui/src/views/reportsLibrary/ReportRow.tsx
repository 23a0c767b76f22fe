// One report of the library: whose it is, when it was made, its health, and a way to open it.
import { invokeHostCommand } from '../../host/hostClient';
import { useLanguage } from '../../i18n/LanguageProvider';
import { SimulatedMark } from '../../shell/SimulatedMark';
import type { ReportLibraryRow } from './reportLibraryRow';
import {
  extensionChip,
  generatedText,
  healthText,
  isCurrentEndpointReport,
  reportTitle,
  sizeText,
} from './reportRowTexts';

interface ReportRowProps {
  row: ReportLibraryRow;
  currentComputer: string;
}

export function ReportRow({ row, currentComputer }: ReportRowProps) {
  const { locale, text } = useLanguage();
  const title = reportTitle(row, locale);
  const extension = extensionChip(row.extension);
  return (
    <div className="report-row">
      <div className="report-row-main">
        <p className="report-row-title">
          <span className="report-row-name">{title}</span>
          {extension !== '' && <span className="history-chip">{extension}</span>}
          {isCurrentEndpointReport(row, currentComputer) && (
            <span className="history-chip history-chip-accent">
              {text('reportsLibrary.current')}
            </span>
          )}
          {row.metadata?.simulated === true && <SimulatedMark />}
        </p>
        <p className="report-row-file">{row.fileName || '—'}</p>
      </div>
      <dl className="report-row-facts">
        <div>
          <dt>{text('reportsLibrary.generated')}</dt>
          <dd>{generatedText(row, locale)}</dd>
        </div>
        <div>
          <dt>{text('reportsLibrary.health')}</dt>
          <dd>{healthText(row)}</dd>
        </div>
        <div>
          <dt>{text('reportsLibrary.size')}</dt>
          <dd>{sizeText(row.sizeBytes)}</dd>
        </div>
      </dl>
      <button
        type="button"
        className="secondary-button report-row-open"
        aria-label={`${text('reportsLibrary.open')} ${row.fileName || title}`}
        // The page says nothing when the desktop cannot open the file.
        onClick={() =>
          void invokeHostCommand('open_telvora_report', { path: row.path }).catch(() => undefined)
        }
      >
        {text('reportsLibrary.open')}
      </button>
    </div>
  );
}
