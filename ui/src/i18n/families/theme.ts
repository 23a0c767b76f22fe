import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'theme.label': 'Appearance',
    'theme.light': 'Light',
    'theme.dark': 'Dark',
    'theme.system': 'System',
  },
  fr: {
    'theme.label': 'Apparence',
    'theme.light': 'Clair',
    'theme.dark': 'Sombre',
    'theme.system': 'Système',
  },
};
