import { useLanguage } from '../../i18n/LanguageProvider';
import type { DomainHealth } from './domainHealth';
import { domainLabel } from './sourceLabel';

export function DomainHealthChart({ domains }: { domains: DomainHealth[] }) {
  const { text } = useLanguage();
  return (
    <section className="card overview-domains" aria-labelledby="overview-domains-title">
      <h2 id="overview-domains-title">{text('visual.healthByDomain')}</h2>
      <p className="overview-muted">{text('visual.healthByDomainSubtitle')}</p>
      <p className="overview-note">{text('visual.signalHealthNote')}</p>
      <ul className="overview-meters">
        {domains.map((domain) => {
          const label = domainLabel(domain.source, text);
          const stateWord = text(`state.${domain.state}`);
          return (
            <li key={domain.source} className="overview-meter" data-source={domain.source}>
              <span className="overview-meter-head">
                <span className="overview-meter-label">{label}</span>
                <span
                  className={`state-dot state-dot-${domain.state}`}
                  role="img"
                  aria-label={stateWord}
                  title={stateWord}
                />
                <span className="overview-meter-score">{domain.score}</span>
              </span>
              <span
                className="overview-bar-track"
                role="meter"
                aria-label={label}
                aria-valuenow={domain.score}
                aria-valuemin={0}
                aria-valuemax={100}
                aria-valuetext={`${label}: ${domain.score}/100`}
              >
                <span
                  className={`overview-bar-fill tone-fill-${domain.state}`}
                  style={{ width: `${domain.score}%` }}
                />
              </span>
            </li>
          );
        })}
      </ul>
    </section>
  );
}
