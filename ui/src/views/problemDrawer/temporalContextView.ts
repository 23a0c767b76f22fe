import type { Locale } from '../../i18n/locales';
import type { TemporalCorrelation } from '../../model/analysisRecords';
import { roundedPercent } from './roundedPercent';
import { temporalContextTexts } from './temporalContextTexts';

export type TemporalContextView =
  | {
      kind: 'trigger';
      heading: string;
      eyebrow: string;
      triggerTitle: string;
      confidenceBadge: string | null;
      explanation: string;
      note: string;
    }
  | { kind: 'noTrigger'; heading: string; verdict: string; explanation: string };

function textOrDash(value: unknown): string {
  return typeof value === 'string' && value.trim() !== '' ? value : '—';
}

// What the temporal-context section says for a correlation, in the reader's language.
export function temporalContextView(
  correlation: TemporalCorrelation,
  locale: Locale,
): TemporalContextView {
  const texts = temporalContextTexts[locale];
  const trigger = correlation.possibleTrigger;
  if (trigger) {
    const confidence = roundedPercent(correlation.confidence);
    return {
      kind: 'trigger',
      heading: texts.heading,
      eyebrow:
        correlation.relationship === 'strongTemporalRelationship'
          ? texts.strongRelationship
          : texts.possibleTrigger,
      triggerTitle: textOrDash(trigger.title),
      confidenceBadge:
        confidence === null ? null : texts.temporalConfidence.replace('{n}', String(confidence)),
      explanation: textOrDash(correlation.explanation),
      note: texts.proximityNote,
    };
  }
  return {
    kind: 'noTrigger',
    heading: texts.heading,
    verdict: correlation.relationship === 'unknown' ? texts.insufficientEvidence : texts.noTrigger,
    explanation: textOrDash(correlation.explanation),
  };
}
