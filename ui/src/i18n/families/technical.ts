import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'technical.data':
      'Technical data · {diagnoses} {diagnoses:diagnosis|diagnoses} · {signals} {signals:signal|signals}',
    'technical.diagnoses': 'Diagnoses',
    'technical.collectedSignals': 'Collected signals',
    'technical.summary':
      '{total} {total:signal|signals} · {warnings} {warnings:warning|warnings} · {critical} critical',
  },
  fr: {
    'technical.data':
      'Données techniques · {diagnoses} {diagnoses:diagnostic|diagnostics} · {signals} {signals:signal|signaux}',
    'technical.diagnoses': 'Diagnostics',
    'technical.collectedSignals': 'Signaux collectés',
    'technical.summary':
      '{total} {total:signal|signaux} · {warnings} {warnings:avertissement|avertissements} · {critical} {critical:critique|critiques}',
  },
};
