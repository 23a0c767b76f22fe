// What the live progress panel shows for a running session at a given moment: title, step,
// percent, help line, elapsed and idle times, and whether the job has gone quiet for too long.
import type { RemediationSession } from '../../remediation/remediationRecords';

export const noRecentActivityMs = 120_000;

// The component-store repair is the one whose "repairing" phase carries the live progress
// reported by DISM; other repairs reporting that phase get the general help line.
const dismRemediationId = 'componentStore.restoreHealth';

const phaseTitleKeys: Readonly<Record<string, string>> = {
  preparing: 'remediation.progress.preparing',
  repairing: 'remediation.progress.repairing',
  technical_validation: 'remediation.progress.technicalValidation',
  rescan: 'remediation.progress.rescan',
  comparing: 'remediation.progress.comparing',
};

export interface ProgressFigures {
  titleKey: string;
  step: { current: number; total: number } | null;
  percent: number;
  percentKnown: boolean;
  helpKey: string;
  elapsedMs: number;
  idleMs: number;
  noRecentActivity: boolean;
}

function finite(value: unknown): number | undefined {
  return typeof value === 'number' && Number.isFinite(value) ? value : undefined;
}

export function progressFigures(
  session: RemediationSession | null,
  nowMs: number,
): ProgressFigures {
  const progress = session?.progress;
  const validating = session?.phase === 'validating';
  const reported = finite(progress?.percent);
  const percent = Math.min(100, Math.max(0, reported ?? (validating ? 92 : 0)));
  const sessionStart = session ? Date.parse(session.startedAt) : Number.NaN;
  const start =
    finite(progress?.startedAtMs) ?? (Number.isNaN(sessionStart) ? nowMs : sessionStart);
  const lastActivity = finite(progress?.lastActivityAtMs) ?? start;
  const phase = progress?.phase ?? '';
  const stepIndex = finite(progress?.stepIndex);
  const stepTotal = finite(progress?.stepTotal);
  const idleMs = Math.max(0, nowMs - lastActivity);
  let helpKey = 'remediation.progress';
  if (
    phase === 'repairing' &&
    reported !== undefined &&
    session?.remediationId === dismRemediationId
  )
    helpKey = 'remediation.progress.dism';
  else if (validating) helpKey = 'remediation.validatingHelp';
  return {
    titleKey: Object.hasOwn(phaseTitleKeys, phase)
      ? (phaseTitleKeys[phase] as string)
      : validating
        ? 'remediation.validating'
        : 'remediation.remediating',
    step:
      stepIndex !== undefined && stepTotal !== undefined
        ? { current: stepIndex, total: stepTotal }
        : null,
    percent,
    percentKnown: reported !== undefined,
    helpKey,
    elapsedMs: Math.max(0, nowMs - start),
    idleMs,
    noRecentActivity: idleMs >= noRecentActivityMs,
  };
}

// Whole minutes (at least two digits) and two-digit seconds: 187 s reads 03:07.
export function minutesSeconds(ms: number): string {
  const seconds = Number.isFinite(ms) ? Math.max(0, Math.floor(ms / 1000)) : 0;
  const minutes = Math.floor(seconds / 60);
  return `${String(minutes).padStart(2, '0')}:${String(seconds % 60).padStart(2, '0')}`;
}
