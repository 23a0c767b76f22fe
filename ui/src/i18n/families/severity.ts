import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'severity.critical': 'Critical',
    'severity.high': 'High',
    'severity.medium': 'Medium',
    'severity.low': 'Low',
    'severity.info': 'Info',
  },
  fr: {
    'severity.critical': 'Critique',
    'severity.high': 'Élevée',
    'severity.medium': 'Moyenne',
    'severity.low': 'Faible',
    'severity.info': 'Info',
  },
};
