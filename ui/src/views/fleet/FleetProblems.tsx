// The problems the fleet's latest scans share, the most widespread first, each opening onto the
// computers that have it; a computer opens its scan.
import { useLanguage } from '../../i18n/LanguageProvider';
import type { FleetProblem, FleetProblemComputer } from '../../host/fleetClient';
import { SimulatedMark } from '../../shell/SimulatedMark';
import { OperationsEmptyState } from '../operationsFrame/OperationsEmptyState';
import { OperationsSection } from '../operationsFrame/OperationsSection';
import { severityBadge } from '../problemDrawer/severityBadge';
import { scoreShown } from './fleetFigures';

interface FleetProblemsProps {
  problems: readonly FleetProblem[];
  onOpen: (computer: FleetProblemComputer) => void;
}

export function FleetProblems({ problems, onOpen }: FleetProblemsProps) {
  const { locale, text } = useLanguage();
  return (
    <OperationsSection
      title={text('fleet.problemsTitle')}
      subtitle={text('fleet.problemsSubtitle')}
      className="fleet-problems"
    >
      {problems.length === 0 ? (
        <OperationsEmptyState compact title={text('fleet.noProblems')} />
      ) : (
        <ul className="fleet-problem-list">
          {problems.map((problem) => {
            const severity = severityBadge(problem.severity);
            return (
              <li key={problem.id}>
                <details className="fleet-problem" data-problem={problem.id}>
                  <summary>
                    <span className="fleet-problem-title">{problem.titles[locale]}</span>
                    <span className={`history-chip history-severity-${severity.tone}`}>
                      {text(severity.textKey)}
                    </span>
                    <span className="fleet-problem-count">
                      {text('fleet.computerCount', { count: problem.computerCount })}
                    </span>
                  </summary>
                  <ul className="fleet-problem-computers">
                    {problem.computers.map((computer) => {
                      const shown = scoreShown(
                        computer.healthScore !== null,
                        computer.healthScore,
                        null,
                      );
                      return (
                        <li key={computer.targetComputerName}>
                          <button
                            type="button"
                            className="fleet-problem-computer"
                            onClick={() => onOpen(computer)}
                          >
                            <span className="fleet-problem-computer-name">
                              {computer.computerName}
                            </span>
                            <span className={`history-score-badge fleet-badge-${shown.tone}`}>
                              {shown.score}
                            </span>
                          </button>
                          {computer.simulated && <SimulatedMark />}
                        </li>
                      );
                    })}
                  </ul>
                </details>
              </li>
            );
          })}
        </ul>
      )}
    </OperationsSection>
  );
}
