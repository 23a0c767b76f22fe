// The problems the fleet's latest scans share, the most widespread first, each opening onto the
// computers that have it; a computer opens its scan. A problem's computers are drawn only while
// it is open: on a large fleet the closed lists held thousands of buttons that nobody sees, and
// drawing them was most of the time the view took to appear.
import { useState } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import type { FleetProblem, FleetProblemComputer } from '../../host/fleetClient';
import { SimulatedMark } from '../../shell/SimulatedMark';
import { OperationsEmptyState } from '../operationsFrame/OperationsEmptyState';
import { OperationsSection } from '../operationsFrame/OperationsSection';
import { severityBadge } from '../problemDrawer/severityBadge';
import { scoreShown } from './fleetFigures';

interface FleetProblemsProps {
  // Nothing until the store has answered: an empty list would read as "no problem".
  problems: readonly FleetProblem[] | null;
  onOpen: (computer: FleetProblemComputer) => void;
}

interface FleetProblemItemProps {
  problem: FleetProblem;
  onOpen: (computer: FleetProblemComputer) => void;
}

function FleetProblemComputers({ problem, onOpen }: FleetProblemItemProps) {
  return (
    <ul className="fleet-problem-computers">
      {problem.computers.map((computer) => {
        const shown = scoreShown(computer.healthScore !== null, computer.healthScore, null);
        return (
          <li key={computer.targetComputerName}>
            <button
              type="button"
              className="fleet-problem-computer"
              onClick={() => onOpen(computer)}
            >
              <span className="fleet-problem-computer-name">{computer.computerName}</span>
              <span className={`history-score-badge fleet-badge-${shown.tone}`}>{shown.score}</span>
            </button>
            {computer.simulated && <SimulatedMark />}
          </li>
        );
      })}
    </ul>
  );
}

function FleetProblemItem({ problem, onOpen }: FleetProblemItemProps) {
  const { locale, text } = useLanguage();
  const [open, setOpen] = useState(false);
  const severity = severityBadge(problem.severity);
  return (
    <li>
      <details
        className="fleet-problem"
        data-problem={problem.id}
        onToggle={(event) => setOpen(event.currentTarget.open)}
      >
        <summary>
          <span className="fleet-problem-title">{problem.titles[locale]}</span>
          <span className={`history-chip history-severity-${severity.tone}`}>
            {text(severity.textKey)}
          </span>
          <span className="fleet-problem-count">
            {text('fleet.computerCount', { count: problem.computerCount })}
          </span>
        </summary>
        {open && <FleetProblemComputers problem={problem} onOpen={onOpen} />}
      </details>
    </li>
  );
}

export function FleetProblems({ problems, onOpen }: FleetProblemsProps) {
  const { text } = useLanguage();
  return (
    <OperationsSection
      title={text('fleet.problemsTitle')}
      subtitle={text('fleet.problemsSubtitle')}
      className="fleet-problems"
    >
      {problems === null ? null : problems.length === 0 ? (
        <OperationsEmptyState compact title={text('fleet.noProblems')} />
      ) : (
        <ul className="fleet-problem-list">
          {problems.map((problem) => (
            <FleetProblemItem key={problem.id} problem={problem} onOpen={onOpen} />
          ))}
        </ul>
      )}
    </OperationsSection>
  );
}
