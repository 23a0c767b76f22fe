import { useId } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import { investigationTime } from '../investigations/investigationTime';
import { missingValue } from '../investigations/rawReading';
import { shortenedText } from '../investigations/shortenedText';
import type { WmiErrorEvent } from './wmiRecord';

// The list shows the newest few; the suffix counts them all.
export const errorsShown = 8;
const summaryLength = 220;

interface WmiErrorsCardProps {
  errors: readonly WmiErrorEvent[];
  onOpen: (index: number) => void;
}

export function WmiErrorsCard({ errors, onOpen }: WmiErrorsCardProps) {
  const { locale, text } = useLanguage();
  const titleId = useId();
  return (
    <section className="card inv-card" aria-labelledby={titleId}>
      <h2 id={titleId}>
        {text('wmi.errors')}{' '}
        <span className="inv-title-suffix">{text('wmi.errorCount', { count: errors.length })}</span>
      </h2>
      {errors.length === 0 ? (
        <p className="inv-muted">{text('wmi.noErrors')}</p>
      ) : (
        <ul className="inv-rows">
          {errors.slice(0, errorsShown).map((error, index) => (
            <li key={index}>
              <button type="button" className="inv-error-button" onClick={() => onOpen(index)}>
                <span className="inv-error-head">
                  <span className="inv-row-title">{`Event ${error.id ?? missingValue}`}</span>
                  <span className="inv-muted">{investigationTime(error.timeCreated, locale)}</span>
                </span>
                <span className="inv-error-summary">
                  {shortenedText(error.operation ?? error.message, summaryLength)}
                </span>
                <span className="inv-error-more">{text('wmi.viewDetails')}</span>
              </button>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
