import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'findings.subtitle': 'Not currently explained by a stronger root cause',
  },
  fr: {
    'findings.subtitle': 'Non expliqués actuellement par une cause racine plus forte',
  },
};
