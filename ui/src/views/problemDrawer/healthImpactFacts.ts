import type { HealthImpact } from '../../model/analysisRecords';
import { severityBadge } from './severityBadge';

export type FactValue =
  { kind: 'text'; key: string } | { kind: 'penalty'; amount: string } | { kind: 'missing' };

export interface HealthImpactFact {
  labelKey: string;
  value: FactValue;
}

const impactLevels = ['low', 'moderate', 'high', 'veryHigh'];
const operationalLevels = ['noneObserved', 'low', 'active', 'severe'];
const stateLevels = ['active', 'attention', 'historical'];
const recencyClasses = ['current', 'recent', 'aging', 'historical', 'unknown'];

// A level the dictionary has no word for (a record from another version) shows a dash
// instead of a raw key.
function levelText(prefix: string, levels: readonly string[], level: unknown): FactValue {
  return typeof level === 'string' && levels.includes(level)
    ? { kind: 'text', key: `${prefix}${level}` }
    : { kind: 'missing' };
}

function penaltyValue(penalty: unknown): FactValue {
  if (typeof penalty !== 'number' || !Number.isFinite(penalty)) return { kind: 'missing' };
  return { kind: 'penalty', amount: `-${Math.floor(Math.abs(penalty) * 10 + 0.5) / 10}` };
}

// The eight facts that say why this problem cost what it did.
export function healthImpactFacts(impact: HealthImpact, severity: unknown): HealthImpactFact[] {
  return [
    { labelKey: 'drawer.healthPenalty', value: penaltyValue(impact.penalty) },
    {
      labelKey: 'drawer.observedImpact',
      value: levelText('drawer.impact.', impactLevels, impact.observedImpact),
    },
    {
      labelKey: 'drawer.operationalImpact',
      value: levelText('drawer.operationalImpact.', operationalLevels, impact.operationalImpact),
    },
    {
      labelKey: 'drawer.recurrence',
      value: levelText('drawer.impact.', impactLevels, impact.recurrence),
    },
    {
      labelKey: 'drawer.currentState',
      value: levelText('drawer.state.', stateLevels, impact.currentState),
    },
    {
      labelKey: 'drawer.recency',
      value: levelText('drawer.recency.', recencyClasses, impact.recency),
    },
    {
      labelKey: 'drawer.evidenceStrength',
      value: levelText('drawer.impact.', impactLevels, impact.evidenceStrength),
    },
    {
      labelKey: 'drawer.baseSeverity',
      value: { kind: 'text', key: severityBadge(severity).textKey },
    },
  ];
}
