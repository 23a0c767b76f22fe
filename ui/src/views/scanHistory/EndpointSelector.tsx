// The endpoints with stored scans, as cards to choose from, with a search over their names.
import { useId } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import { SimulatedMark } from '../../shell/SimulatedMark';
import type { ComputerHistorySummary } from '../../model/scanHistory';
import { healthTone } from '../operationsFrame/operationsFigures';
import { OperationsSection } from '../operationsFrame/OperationsSection';
import { sameEndpoint } from './currentEndpoint';
import { cardTime } from './historyTime';

interface EndpointSelectorProps {
  endpoints: readonly ComputerHistorySummary[];
  current: string;
  selected: string;
  search: string;
  // The store is out: an empty list says nothing about the search.
  storeOut: boolean;
  onSearch: (search: string) => void;
  onSelect: (computerName: string) => void;
}

export function EndpointSelector({
  endpoints,
  current,
  selected,
  search,
  storeOut,
  onSearch,
  onSelect,
}: EndpointSelectorProps) {
  const { locale, text } = useLanguage();
  const searchId = useId();
  return (
    <OperationsSection
      title={text('history.endpointSelector')}
      subtitle={text('history.endpointSelectorHint')}
      className="history-endpoints"
    >
      <div className="history-search">
        <label htmlFor={searchId} className="visually-hidden">
          {text('history.searchEndpoint')}
        </label>
        <span className="history-search-glyph" aria-hidden="true">
          ⌕
        </span>
        <input
          id={searchId}
          type="search"
          value={search}
          placeholder={text('history.searchEndpoint')}
          onChange={(event) => onSearch(event.target.value)}
        />
      </div>
      {endpoints.length === 0 ? (
        !storeOut && <p className="history-no-match">{text('history.noEndpointMatch')}</p>
      ) : (
        <ul className="history-endpoint-list">
          {endpoints.map((endpoint) => {
            const isCurrent = sameEndpoint(endpoint.computerName, current);
            const score = endpoint.latestScore;
            return (
              <li key={endpoint.computerName}>
                <button
                  type="button"
                  className="history-endpoint"
                  aria-pressed={sameEndpoint(endpoint.computerName, selected)}
                  onClick={() => onSelect(endpoint.computerName)}
                >
                  <span className="history-endpoint-head">
                    <span className="history-endpoint-name">{endpoint.computerName}</span>
                    {score !== null && (
                      <span className={`history-endpoint-score ops-text-${healthTone(score)}`}>
                        {`${score}/100`}
                      </span>
                    )}
                  </span>
                  <span className="history-endpoint-meta">
                    {text('history.scansShort', { count: endpoint.scanCount })}
                    {isCurrent && ` · ${text('history.currentEndpoint')}`}
                  </span>
                  {endpoint.simulated && <SimulatedMark />}
                  <span className="history-endpoint-meta">
                    {cardTime(endpoint.latestFinishedAt, locale)}
                  </span>
                </button>
              </li>
            );
          })}
        </ul>
      )}
    </OperationsSection>
  );
}
