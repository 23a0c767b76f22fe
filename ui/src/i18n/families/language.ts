import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'language.label': 'Language',
  },
  fr: {
    'language.label': 'Langue',
  },
};
