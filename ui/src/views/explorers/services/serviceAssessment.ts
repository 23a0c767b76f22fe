// What Telvora makes of a service's state and start mode: the first rule that holds wins.
import type { BadgeTone } from '../badgeTone';
import type { WindowsService } from './serviceInventory';

export type ServiceAssessment =
  | 'criticalDisabled'
  | 'healthy'
  | 'disabled'
  | 'manualStoppedNormal'
  | 'criticalStopped'
  | 'automaticStoppedReview'
  | 'unknown';

type AssessedService = Pick<WindowsService, 'state' | 'startMode' | 'isTelvoraCritical'>;

export function assessService(service: AssessedService): ServiceAssessment {
  const { state, startMode, isTelvoraCritical: critical } = service;
  if (critical && startMode === 'Disabled') return 'criticalDisabled';
  if (state === 'Running') return 'healthy';
  if (startMode === 'Disabled') return 'disabled';
  if (state === 'Stopped' && startMode === 'Manual') return 'manualStoppedNormal';
  if (critical && state === 'Stopped' && startMode === 'Auto') return 'criticalStopped';
  if (state === 'Stopped' && startMode === 'Auto') return 'automaticStoppedReview';
  return 'unknown';
}

export const serviceAssessmentTone: Readonly<Record<ServiceAssessment, BadgeTone>> = {
  criticalDisabled: 'red',
  healthy: 'emerald',
  disabled: 'emerald',
  manualStoppedNormal: 'emerald',
  criticalStopped: 'red',
  automaticStoppedReview: 'amber',
  unknown: 'slate',
};

export function needsReview(assessment: ServiceAssessment): boolean {
  return (
    assessment === 'criticalDisabled' ||
    assessment === 'criticalStopped' ||
    assessment === 'automaticStoppedReview'
  );
}

// Order of the assessment sort: what needs review first, healthy services last.
export const serviceAssessmentRank: Readonly<Record<ServiceAssessment, number>> = {
  criticalDisabled: 0,
  criticalStopped: 1,
  automaticStoppedReview: 2,
  unknown: 3,
  disabled: 4,
  manualStoppedNormal: 5,
  healthy: 6,
};
