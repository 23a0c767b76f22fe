import { useLanguage } from '../../i18n/LanguageProvider';
import { moduleStateWords } from './moduleStateWords';
import type { ModuleSummary } from './moduleSummary';
import { moduleLabel } from './sourceLabel';

export function EndpointModules({ modules }: { modules: ModuleSummary[] }) {
  const { text } = useLanguage();
  return (
    <section className="card overview-modules" aria-labelledby="overview-modules-title">
      <h2 id="overview-modules-title">{text('modules.title')}</h2>
      <ul className="overview-module-list">
        {modules.map((module) => {
          const word = moduleStateWords[module.state];
          return (
            <li key={module.source} className="overview-module" data-source={module.source}>
              <span className="overview-module-label">{moduleLabel(module.source, text)}</span>
              <span className="overview-module-count">
                {text('modules.signals', { count: module.total })}
              </span>
              <span className={`overview-module-state tone-text-${word.tone}`}>
                {text(word.key)}
              </span>
            </li>
          );
        })}
      </ul>
    </section>
  );
}
