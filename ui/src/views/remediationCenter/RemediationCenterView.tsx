// The "remediations" section: what can be fixed on the scanned computer, what cannot yet, and
// the sessions recorded for it.
import { useCallback, useEffect, useState } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import type { AnalysisResult } from '../../model/analysisRecords';
import type { RemediationSession } from '../../remediation/remediationRecords';
import { listRemediationSessions } from '../../remediation/remediationSessionStore';
import { normalizeComputerName } from '../../scan/computerName';
import { useShell } from '../../shell/ShellContext';
import { TeamStoreBanner } from '../../shell/TeamStoreBanner';
import { useTeamStore } from '../../shell/useTeamStore';
import { MetricTiles, type MetricTone } from '../operationsFrame/MetricTiles';
import { OperationsEmptyState } from '../operationsFrame/OperationsEmptyState';
import { OperationsFrame } from '../operationsFrame/OperationsFrame';
import { OperationsSection } from '../operationsFrame/OperationsSection';
import type { SectionViewProps } from '../sectionViewProps';
import { centerCounts, fixCardPlans, guidedPlans } from './centerCounts';
import { FixCard } from './FixCard';
import { GuidedRow } from './GuidedRow';
import { recentSessions, shownSessionRows } from './recentSessions';
import { SessionRow } from './SessionRow';

// The list is read when the center opens, and again only for a scan of another computer. The
// computer is told by the name it reports: the validation scan after a fix reaches "localhost"
// by its own name, and must not empty the list of the run that just finished.
export function RemediationCenterView({ scan }: SectionViewProps) {
  const computer = scan.target?.computerName ?? scan.computerName;
  const machine = normalizeComputerName(scan.computerName || computer);
  return <RemediationCenter key={machine} scan={scan} computer={computer} />;
}

function toneWhenAny(count: number, tone: MetricTone): MetricTone {
  return count > 0 ? tone : 'default';
}

function RemediationCenter({ scan, computer }: { scan: AnalysisResult; computer: string }) {
  const { text } = useLanguage();
  const { operations } = useShell();
  const [stored, setStored] = useState<RemediationSession[] | null>(null);
  const [finishedOnPage, setFinishedOnPage] = useState<RemediationSession[]>([]);
  const teamStore = useTeamStore();

  // Read again when a team store that was out is back.
  const [listedComputer] = useState(computer);
  useEffect(() => {
    let current = true;
    void listRemediationSessions(listedComputer).then((list) => {
      if (current) setStored(list);
    });
    return () => {
      current = false;
    };
  }, [listedComputer, teamStore.comebacks]);

  const onSessionFinished = useCallback(
    (session: RemediationSession) => setFinishedOnPage((list) => [...list, session]),
    [],
  );

  const plans = Array.isArray(scan.remediationPlans) ? scan.remediationPlans : [];
  const sessions = recentSessions(stored ?? [], finishedOnPage);
  const sessionsUnknown = teamStore.reason !== null && sessions.length === 0;
  const counts = centerCounts(plans, sessions);
  const cards = fixCardPlans(plans);
  const guided = guidedPlans(plans);

  return (
    <OperationsFrame
      title={text('operations.remediationTitle')}
      subtitle={text('operations.remediationSubtitle')}
      scan={scan}
    >
      <TeamStoreBanner reason={teamStore.reason} />
      <MetricTiles
        tiles={[
          {
            id: 'available',
            label: text('operations.availableFixes'),
            value: counts.available,
            tone: toneWhenAny(counts.available, 'healthy'),
          },
          {
            id: 'planned',
            label: text('operations.plannedFixes'),
            value: counts.planned,
            tone: toneWhenAny(counts.planned, 'warning'),
          },
          { id: 'plans', label: text('operations.currentPlans'), value: counts.plans },
          {
            id: 'completed',
            label: text('operations.completedSessions'),
            // A store that is out has not said how many sessions it holds.
            value: sessionsUnknown ? '—' : counts.completedSessions,
            tone: toneWhenAny(counts.completedSessions, 'accent'),
          },
        ]}
      />
      <OperationsSection
        title={text('operations.availableTitle')}
        subtitle={text('operations.availableSubtitle')}
      >
        {counts.available === 0 ? (
          <OperationsEmptyState
            title={text('operations.noAvailableFixes')}
            description={text('operations.noAvailableFixesDescription')}
            tone="healthy"
            compact
          />
        ) : (
          <div className="ops-fix-grid">
            {cards.map((plan) => (
              <FixCard
                key={plan.id}
                plan={plan}
                scan={scan}
                runPostRemediationScan={operations.runPostRemediationScan}
                adoptScan={operations.adoptScan}
                onSessionFinished={onSessionFinished}
              />
            ))}
          </div>
        )}
      </OperationsSection>
      {guided.length > 0 && (
        <OperationsSection
          title={text('operations.guidedTitle')}
          subtitle={text('operations.guidedSubtitle')}
        >
          <ul className="ops-guided-list">
            {guided.map((plan) => (
              <GuidedRow key={plan.id} plan={plan} scan={scan} />
            ))}
          </ul>
        </OperationsSection>
      )}
      <OperationsSection
        title={text('operations.recentTitle')}
        subtitle={text('operations.recentSubtitle')}
        trailing={
          sessionsUnknown ? undefined : text('operations.sessionCount', { count: sessions.length })
        }
        className="ops-recent"
      >
        {sessions.length === 0 ? (
          stored !== null &&
          !sessionsUnknown && <p className="ops-muted">{text('operations.noSessions')}</p>
        ) : (
          <ul className="ops-session-list">
            {sessions.slice(0, shownSessionRows).map((session, index) => (
              <SessionRow
                key={session.sessionId}
                session={session}
                plans={plans}
                initiallyExpanded={index === 0}
              />
            ))}
          </ul>
        )}
      </OperationsSection>
      <p className="ops-safety">{text('operations.safetyNote')}</p>
    </OperationsFrame>
  );
}
