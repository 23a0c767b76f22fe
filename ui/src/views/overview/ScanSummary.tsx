// The first look at a scan: score, comparison with the scan before, and the problems in order.
// The full overview dashboard grows from here.
import { isScanUsable, problemDisplayText } from '../../engine/telvoraEngine';
import { useLanguage } from '../../i18n/LanguageProvider';
import type { AnalysisResult, ScanComparison } from '../../model/analysisRecords';
import { orderProblems } from '../../shell/problemOrder';
import { healthBand } from './healthBand';

// Seconds with one decimal, halves rounded up.
function durationSeconds(durationMs: number): string {
  return (Math.floor(durationMs / 100 + 0.5) / 10).toFixed(1);
}

interface ScanSummaryProps {
  scan: AnalysisResult;
  comparison: ScanComparison | null;
  onSelectProblem: (problemId: string) => void;
}

export function ScanSummary({ scan, comparison, onSelectProblem }: ScanSummaryProps) {
  const { locale, text } = useLanguage();
  const usable = isScanUsable(scan);
  const band = healthBand(scan.healthScore, usable);
  const problems = orderProblems(scan.problems);
  return (
    <section className="scan-summary" aria-labelledby="overview-title">
      <header className="view-header">
        <p className="view-eyebrow">{text('shell.overview')}</p>
        <h1 id="overview-title">{text('overview.title')}</h1>
        <p>{`${scan.computerName} · ${text(`health.${band}`)}`}</p>
        <p>{text('overview.scanCompleted', { seconds: durationSeconds(scan.durationMs) })}</p>
      </header>
      <div className="summary-cards">
        <div className={`card score-card band-${band}`}>
          <span className="card-label">{text('health.score')}</span>
          <span className="score-value">{usable ? scan.healthScore : '—'}</span>
          <span className="score-band">{text(`health.${band}`)}</span>
        </div>
        {comparison && (
          <div className="card comparison-card">
            <span className="card-label">{text('comparison.title')}</span>
            <span className="comparison-scores">
              {comparison.previousHealthScore} → {comparison.currentHealthScore}
            </span>
            <span className="comparison-delta">
              {text('comparison.delta')}: {comparison.healthScoreDelta > 0 ? '+' : ''}
              {comparison.healthScoreDelta} {text('comparison.points')}
            </span>
            {comparison.outcome && <span>{text(`comparison.outcome.${comparison.outcome}`)}</span>}
          </div>
        )}
      </div>
      <section className="card" aria-labelledby="priority-problems">
        <h2 id="priority-problems">{text('health.priorityProblems')}</h2>
        {problems.length === 0 ? (
          <p>
            <strong>{text('problems.noneTitle')}</strong> {text('problems.noneDescription')}
          </p>
        ) : (
          <ul className="problem-list">
            {problems.map((problem) => {
              const texts = problemDisplayText(problem, locale);
              return (
                <li key={problem.id}>
                  <button
                    type="button"
                    className="problem-row"
                    onClick={() => onSelectProblem(problem.id)}
                  >
                    <span className={`severity-badge severity-${problem.severity}`}>
                      {text(`severity.${problem.severity === 'none' ? 'info' : problem.severity}`)}
                    </span>
                    <span className="problem-title">{texts.title}</span>
                    <span className="problem-summary">{texts.summary}</span>
                  </button>
                </li>
              );
            })}
          </ul>
        )}
      </section>
    </section>
  );
}
