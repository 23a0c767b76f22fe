import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'analysis.advanced': 'Advanced analysis',
  },
  fr: {
    'analysis.advanced': 'Analyse avancée',
  },
};
