import { problemDisplayText } from '../../engine/telvoraEngine';
import { useLanguage } from '../../i18n/LanguageProvider';
import type { Problem, ScanComparison } from '../../model/analysisRecords';
import { beforeAfter } from './beforeAfter';
import { scoreTone } from './healthBand';

const outcomeTones = { improved: 'healthy', unchanged: 'unknown', regressed: 'critical' } as const;

function ProblemTitles({
  heading,
  problems,
  mark,
}: {
  heading: string;
  problems: Problem[];
  mark: string;
}) {
  const { locale, text } = useLanguage();
  return (
    <div className="overview-compare-list">
      <h3>{heading}</h3>
      {problems.length === 0 ? (
        <p className="overview-muted">{text('comparison.none')}</p>
      ) : (
        <ul>
          {problems.map((problem, index) => (
            <li key={`${problem.id}-${index}`}>
              <span aria-hidden="true" className="overview-compare-mark">
                {mark}
              </span>
              {problemDisplayText(problem, locale).title || '—'}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}

function figureTone(value: number): string {
  if (value > 0) return 'tone-text-healthy';
  if (value < 0) return 'tone-text-critical';
  return '';
}

export function BeforeAfterCard({ comparison }: { comparison: ScanComparison }) {
  const { text } = useLanguage();
  const card = beforeAfter(comparison);
  const resolvedCount = card.resolvedProblems.length;
  return (
    <section className="card overview-compare" aria-labelledby="overview-compare-title">
      <div className="overview-section-head">
        <div>
          <h2 id="overview-compare-title">{text('comparison.title')}</h2>
          <p className="overview-muted">{text('comparison.subtitle')}</p>
        </div>
        <span className={`overview-outcome tone-text-${outcomeTones[card.outcome]}`}>
          {text(`comparison.outcome.${card.outcome}`)}
        </span>
      </div>
      <dl className="overview-compare-figures">
        <div>
          <dt>{text('comparison.before')}</dt>
          <dd>{`${comparison.previousHealthScore}/100`}</dd>
        </div>
        <div>
          <dt>{text('comparison.after')}</dt>
          <dd>{`${comparison.currentHealthScore}/100`}</dd>
        </div>
        <div>
          <dt>{text('comparison.delta')}</dt>
          <dd className={figureTone(card.delta)}>
            {`${card.deltaText} ${text('comparison.points')}`}
          </dd>
        </div>
        <div>
          <dt>{text('comparison.resolved')}</dt>
          <dd className={figureTone(resolvedCount)}>{resolvedCount}</dd>
        </div>
      </dl>
      <div className="overview-compare-bars" aria-hidden="true">
        <span>{text('comparison.before')}</span>
        <span className="overview-bar-track">
          <span
            className="overview-bar-fill tone-fill-muted"
            style={{ width: `${card.beforeWidth}%` }}
          />
        </span>
        <span>{text('comparison.after')}</span>
        <span className="overview-bar-track">
          <span
            className={`overview-bar-fill tone-fill-${scoreTone(comparison.currentHealthScore)}`}
            style={{ width: `${card.afterWidth}%` }}
          />
        </span>
      </div>
      {card.showsProblemLists && (
        <div className="overview-compare-lists">
          <ProblemTitles
            heading={text('comparison.resolvedProblems')}
            problems={card.resolvedProblems}
            mark="✓"
          />
          <ProblemTitles
            heading={text('comparison.newProblems')}
            problems={card.newProblems}
            mark="•"
          />
        </div>
      )}
    </section>
  );
}
