import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'technical.data': 'Technical data · {diagnoses} diagnoses · {signals} signals',
    'technical.diagnoses': 'Diagnoses',
    'technical.collectedSignals': 'Collected signals',
    'technical.summary': '{total} signals · {warnings} warnings · {critical} critical',
  },
  fr: {
    'technical.data': 'Données techniques · {diagnoses} diagnostics · {signals} signaux',
    'technical.diagnoses': 'Diagnostics',
    'technical.collectedSignals': 'Signaux collectés',
    'technical.summary': '{total} signaux · {warnings} avertissements · {critical} critiques',
  },
};
