// The application reliability panel's reading of the scan: the `applications.reliability`
// signal's figures and failing applications, and the diagnosis about repeated failures.
import type { AnalysisResult, Diagnosis, Problem } from '../../../model/analysisRecords';
import { isDocumentEntry, numberOr, trimmedTextOrNull } from '../documentFields';

export const repeatedCrashDiagnosisId = 'diagnosis.applications.repeatedCrashHang';
// Only the first failing applications are listed in the panel.
export const listedFailingApplications = 6;

export type IncidentKind = 'crash' | 'hang' | 'wer';

export interface ReliabilityIncident {
  kind: IncidentKind;
  observedAt: string | null;
  provider: string | null;
  eventId: number | null;
  applicationVersion: string | null;
  faultingModule: string | null;
  exceptionCode: string | null;
}

export interface FailingApplication {
  // Position in the signal's list: names may be missing or repeat.
  position: number;
  name: string | null;
  failureCount: number;
  crashCount: number;
  hangCount: number;
  recurring: boolean;
  firstObservedAt: string | null;
  latestObservedAt: string | null;
  faultingModule: string | null;
  exceptionCode: string | null;
  incidents: ReliabilityIncident[];
}

export type ReliabilityReading =
  | { available: false }
  | {
      available: true;
      windowDays: number;
      // Some application failed two times or more.
      recurringFailures: boolean;
      crashCount: number;
      hangCount: number;
      affectedApplicationCount: number;
      repeatedApplicationCount: number;
      failing: FailingApplication[];
      diagnosis: Diagnosis | null;
    };

function incidentOf(value: unknown): ReliabilityIncident | null {
  if (!isDocumentEntry(value)) return null;
  const kind = value.kind;
  if (kind !== 'crash' && kind !== 'hang' && kind !== 'wer') return null;
  return {
    kind,
    observedAt: trimmedTextOrNull(value.observedAt),
    provider: trimmedTextOrNull(value.provider),
    eventId:
      typeof value.eventId === 'number' && Number.isFinite(value.eventId) ? value.eventId : null,
    applicationVersion: trimmedTextOrNull(value.applicationVersion),
    faultingModule: trimmedTextOrNull(value.faultingModule),
    exceptionCode: trimmedTextOrNull(value.exceptionCode),
  };
}

function failingApplicationOf(value: unknown, position: number): FailingApplication | null {
  if (!isDocumentEntry(value)) return null;
  const failureCount = numberOr(value.failureCount, 0);
  if (failureCount <= 0) return null;
  const incidents = Array.isArray(value.recentEvents)
    ? value.recentEvents
        .map(incidentOf)
        .filter((incident): incident is ReliabilityIncident => incident !== null)
    : [];
  return {
    position,
    name: trimmedTextOrNull(value.applicationName),
    failureCount,
    crashCount: numberOr(value.crashCount, 0),
    hangCount: numberOr(value.hangCount, 0),
    recurring: failureCount >= 2,
    firstObservedAt: trimmedTextOrNull(value.firstObservedAt),
    latestObservedAt: trimmedTextOrNull(value.latestObservedAt),
    faultingModule: trimmedTextOrNull(value.latestFaultingModule),
    exceptionCode: trimmedTextOrNull(value.latestExceptionCode),
    incidents,
  };
}

export function readApplicationReliability(
  scan: Pick<AnalysisResult, 'signals' | 'diagnoses'>,
): ReliabilityReading {
  const signal = (scan.signals ?? []).find((entry) => entry.id === 'applications.reliability');
  if (!signal || signal.status === 'unknown' || !isDocumentEntry(signal.rawData)) {
    return { available: false };
  }
  const rawData = signal.rawData;
  const listed = Array.isArray(rawData.applications) ? rawData.applications : [];
  const failing = listed
    .map(failingApplicationOf)
    .filter((application): application is FailingApplication => application !== null);
  return {
    available: true,
    windowDays: numberOr(rawData.observationWindowDays, 7),
    recurringFailures: failing.some((application) => application.recurring),
    crashCount: numberOr(rawData.crashCount, 0),
    hangCount: numberOr(rawData.hangCount, 0),
    affectedApplicationCount: numberOr(rawData.affectedApplicationCount, 0),
    repeatedApplicationCount: numberOr(rawData.repeatedApplicationCount, 0),
    failing,
    diagnosis:
      (scan.diagnoses ?? []).find((entry) => entry.id === repeatedCrashDiagnosisId) ?? null,
  };
}

// The value of the diagnosis's "Affected application" evidence.
export function affectedApplicationOf(diagnosis: Diagnosis | null): string | null {
  if (!diagnosis) return null;
  const evidence: unknown = (diagnosis as Diagnosis & { evidence?: unknown }).evidence;
  if (!Array.isArray(evidence)) return null;
  const item = evidence.find(
    (entry) => isDocumentEntry(entry) && entry.label === 'Affected application',
  ) as { value?: unknown } | undefined;
  return trimmedTextOrNull(item?.value);
}

export function diagnosisNamesApplication(
  diagnosis: Diagnosis | null,
  applicationName: string | null,
): boolean {
  const affected = affectedApplicationOf(diagnosis);
  return (
    affected !== null &&
    applicationName !== null &&
    affected.toLowerCase() === applicationName.toLowerCase()
  );
}

// Where activating a failing application leads: to the problem that the diagnosis about this
// application belongs to, when there is one and the section can select problems; otherwise to
// the application's own incident panel.
export type ApplicationDestination = { kind: 'problem'; problemId: string } | { kind: 'incident' };

export function destinationOf(
  application: FailingApplication,
  diagnosis: Diagnosis | null,
  problems: readonly Problem[],
  canSelectProblem: boolean,
): ApplicationDestination {
  if (!canSelectProblem || !diagnosis || !diagnosisNamesApplication(diagnosis, application.name)) {
    return { kind: 'incident' };
  }
  const problem = problems.find(
    (candidate) =>
      candidate.rootCause?.id === diagnosis.id ||
      (candidate.relatedDiagnoses ?? []).some((related) => related.diagnosis?.id === diagnosis.id),
  );
  return problem ? { kind: 'problem', problemId: problem.id } : { kind: 'incident' };
}
