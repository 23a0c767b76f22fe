// The page frame of the operations sections (remediations, history, reports): eyebrow, title,
// subtitle and actions, the context strip of the scan on screen, then the section's content.
import type { ReactNode } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import type { AnalysisResult } from '../../model/analysisRecords';
import { ContextStrip } from './ContextStrip';
import '../../styles/operations.css';

export interface OperationsFrameProps {
  /** Page title, already in the display language (the frame adds the "Operations" eyebrow). */
  title: string;
  /** One sentence under the title, already in the display language. */
  subtitle: string;
  /** The scan on screen; its computer, target, health, date and duration fill the context strip. */
  scan: AnalysisResult;
  /** Optional buttons shown on the right of the header. */
  actions?: ReactNode;
  /** The page content: usually MetricTiles, then OperationsSection blocks. */
  children: ReactNode;
}

export function OperationsFrame({
  title,
  subtitle,
  scan,
  actions,
  children,
}: OperationsFrameProps) {
  const { text } = useLanguage();
  return (
    <div className="ops-page">
      <header className="ops-header">
        <div className="ops-header-text">
          <p className="view-eyebrow ops-eyebrow">{text('operationsUi.eyebrow')}</p>
          <h1>{title}</h1>
          <p className="ops-subtitle">{subtitle}</p>
        </div>
        {actions && <div className="ops-header-actions">{actions}</div>}
      </header>
      <ContextStrip scan={scan} />
      {children}
    </div>
  );
}
