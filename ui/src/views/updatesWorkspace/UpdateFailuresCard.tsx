import { useId } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import { investigationTime } from '../investigations/investigationTime';
import { shortenedText } from '../investigations/shortenedText';
import type { UpdateFailure } from './updateWorkspaceRecord';

const failuresShown = 10;
const messageLength = 180;

export function UpdateFailuresCard({ failures }: { failures: readonly UpdateFailure[] }) {
  const { locale, text } = useLanguage();
  const titleId = useId();
  return (
    <section className="card inv-card" aria-labelledby={titleId}>
      <h2 id={titleId}>
        {text('updatesWorkspace.failuresTitle')}{' '}
        <span className="inv-title-suffix">
          {text('updatesWorkspace.failureCount', { count: failures.length })}
        </span>
      </h2>
      {failures.length === 0 ? (
        <p className="inv-muted">{text('updatesWorkspace.noFailures')}</p>
      ) : (
        <div className="inv-table-frame">
          <table className="inv-table">
            <thead>
              <tr>
                <th scope="col">{text('updatesWorkspace.date')}</th>
                <th scope="col" className="inv-nowrap">
                  {text('updatesWorkspace.errorCode')}
                </th>
                <th scope="col">{text('updatesWorkspace.event')}</th>
              </tr>
            </thead>
            <tbody>
              {failures.slice(0, failuresShown).map((failure, index) => (
                <tr key={index}>
                  <td className="inv-nowrap">{investigationTime(failure.timeCreated, locale)}</td>
                  <td className={failure.errorCode === null ? 'inv-nowrap' : 'inv-mono inv-nowrap'}>
                    {failure.errorCode ?? '—'}
                  </td>
                  <td>{shortenedText(failure.message, messageLength)}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </section>
  );
}
