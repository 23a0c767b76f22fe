import { useLanguage } from '../../i18n/LanguageProvider';
import type { ScanJobStatus } from '../../model/scanJobStatus';
import { scanProgressFigures } from './scanProgressFigures';

export function ScanProgress({ status }: { status: ScanJobStatus | null }) {
  const { text } = useLanguage();
  const figures = scanProgressFigures(status);
  const label = 'key' in figures.label ? text(figures.label.key) : figures.label.raw;
  const counter = 'key' in figures.counter ? text(figures.counter.key) : figures.counter.raw;
  return (
    <div className="scan-progress" role="status" aria-live="polite">
      <div className="scan-progress-text">
        <span className="scan-progress-label">{label}</span>
        <span className="scan-progress-counter">{counter}</span>
      </div>
      <div
        className="scan-progress-track"
        role="progressbar"
        aria-label={label}
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={figures.percent}
      >
        <div className="scan-progress-bar" style={{ width: `${figures.percent}%` }} />
      </div>
    </div>
  );
}
