import { useLanguage } from '../../i18n/LanguageProvider';
import type { ScanRuntimeSummary } from '../../model/analysisRecords';
import { VirtualRows } from '../lists/VirtualRows';
import { collectorTitle } from './collectorTitle';

const limitationCategories: ReadonlySet<string> = new Set([
  'missing',
  'timeout',
  'accessDenied',
  'unavailable',
  'invalidOutput',
  'executionFailed',
  'collectorReportedError',
]);

interface LimitationRow {
  collector: string;
  category: string;
  message: string;
}

function figure(value: unknown): string {
  return typeof value === 'number' && Number.isFinite(value) ? String(value) : '—';
}

function textField(record: unknown, field: string): string | null {
  if (typeof record !== 'object' || record === null) return null;
  const value = (record as Record<string, unknown>)[field];
  return typeof value === 'string' && value.trim() !== '' ? value : null;
}

// Shown only for a scan whose collection was limited; the caller decides that.
export function CollectionLimitations({ runtime }: { runtime: ScanRuntimeSummary }) {
  const { text } = useLanguage();
  const limitations = Array.isArray(runtime.limitations) ? runtime.limitations : [];
  const rows: LimitationRow[] = limitations.map((limitation) => {
    const category = textField(limitation, 'category');
    return {
      collector: collectorTitle(textField(limitation, 'collector')),
      category:
        category && limitationCategories.has(category)
          ? text(`runtime.category.${category}`)
          : (category ?? '—'),
      message: textField(limitation, 'message') ?? '—',
    };
  });
  const count =
    typeof runtime.limitationCount === 'number' ? runtime.limitationCount : limitations.length;
  return (
    <section
      className="card overview-limitations"
      aria-live="polite"
      aria-labelledby="overview-limitations-title"
    >
      <div className="overview-section-head">
        <h2 id="overview-limitations-title">{text('runtime.limitationsTitle')}</h2>
        <span className="overview-confidence-badge">
          {text(
            runtime.confidence === 'insufficient'
              ? 'runtime.confidenceInsufficient'
              : 'runtime.confidenceReduced',
          )}
        </span>
      </div>
      <p>
        {text('runtime.limitationsSummary', {
          completed: figure(runtime.completedCollectorCount),
          expected: figure(runtime.expectedCollectorCount),
          limited: figure(runtime.limitedCollectorCount),
        })}
      </p>
      <p className="overview-muted">{text('runtime.scoreNote')}</p>
      <details className="overview-limitation-details">
        <summary>{text('runtime.showLimitations', { count: figure(count) })}</summary>
        <VirtualRows
          rows={rows}
          rowKey={(_row, index) => String(index)}
          estimatedRowHeight={56}
          className="overview-limitation-list"
          renderRow={(row) => (
            <div className="overview-limitation">
              <span className="overview-limitation-collector">{row.collector}</span>
              <span className="overview-limitation-category">{row.category}</span>
              <span className="overview-limitation-message">{row.message}</span>
            </div>
          )}
        />
      </details>
    </section>
  );
}
