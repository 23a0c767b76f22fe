import { problemDisplayText } from '../../engine/telvoraEngine';
import { useLanguage } from '../../i18n/LanguageProvider';
import type { Problem, RemediationPlan } from '../../model/analysisRecords';
import { orderProblems } from '../../shell/problemOrder';
import { problemHasAvailableFix } from './availableFixes';
import { confidencePercent } from './confidencePercent';
import { SeverityDot } from './SeverityDot';

interface PriorityProblemsProps {
  problems: Problem[];
  plans: RemediationPlan[];
  onSelectProblem: (problemId: string) => void;
}

// Each row is a button, so the drawer it opens can hand focus back to it.
export function PriorityProblems({ problems, plans, onSelectProblem }: PriorityProblemsProps) {
  const { locale, text } = useLanguage();
  if (problems.length === 0) {
    return (
      <section className="card overview-problems" aria-label={text('health.priorityProblems')}>
        <div className="overview-callout-success">
          <h2>{text('problems.noneTitle')}</h2>
          <p>{text('problems.noneDescription')}</p>
        </div>
      </section>
    );
  }
  return (
    <section className="card overview-problems" aria-labelledby="overview-problems-title">
      <div className="overview-section-head">
        <div>
          <h2 id="overview-problems-title">{text('health.priorityProblems')}</h2>
          <p className="overview-muted">{text('problems.subtitle')}</p>
        </div>
        <span className="overview-count">{problems.length}</span>
      </div>
      <ul className="overview-problem-list">
        {orderProblems(problems).map((problem) => {
          const shown = problemDisplayText(problem, locale);
          const fixable = problemHasAvailableFix(problem.id, plans);
          return (
            <li key={problem.id}>
              <button
                type="button"
                className="overview-problem"
                onClick={() => onSelectProblem(problem.id)}
              >
                <SeverityDot severity={problem.severity} />
                <span className="overview-problem-body">
                  <span className="overview-problem-line">
                    <span className="problem-title">{shown.title || '—'}</span>
                    <span className="overview-problem-confidence">
                      {confidencePercent(problem.confidence)}
                    </span>
                  </span>
                  <span className="overview-problem-summary">{shown.summary || '—'}</span>
                  <span className="overview-problem-meta">
                    <span>{shown.estimatedFixTime || text('common.review')}</span>
                    <span className={fixable ? 'tone-text-healthy' : undefined}>
                      {fixable ? text('problems.fixAvailable') : text('common.review')}
                    </span>
                  </span>
                </span>
                <span className="overview-chevron" aria-hidden="true">
                  ›
                </span>
              </button>
            </li>
          );
        })}
      </ul>
    </section>
  );
}
