// The temporal-context texts of the drawer, kept beside it in both languages rather than in
// the dictionary.
import type { Locale } from '../../i18n/locales';

export interface TemporalContextTexts {
  heading: string;
  strongRelationship: string;
  possibleTrigger: string;
  temporalConfidence: string;
  proximityNote: string;
  insufficientEvidence: string;
  noTrigger: string;
}

export const temporalContextTexts: Readonly<Record<Locale, TemporalContextTexts>> = {
  en: {
    heading: 'Temporal context',
    strongRelationship: 'Strong temporal relationship',
    possibleTrigger: 'Possible trigger',
    temporalConfidence: 'Temporal confidence {n}%',
    proximityNote: 'Temporal proximity is a troubleshooting clue, not proof of causality.',
    insufficientEvidence: 'Insufficient dated evidence',
    noTrigger: 'No plausible recent trigger identified',
  },
  fr: {
    heading: 'Contexte temporel',
    strongRelationship: 'Relation temporelle forte',
    possibleTrigger: 'Déclencheur possible',
    temporalConfidence: 'Confiance temporelle {n}%',
    proximityNote:
      'Une proximité temporelle est un indice de troubleshooting, pas une preuve de causalité.',
    insufficientEvidence: 'Preuves datées insuffisantes',
    noTrigger: 'Aucun déclencheur récent plausible identifié',
  },
};
