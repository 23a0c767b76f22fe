import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'state.healthy': 'Healthy',
    'state.warning': 'Warning',
    'state.critical': 'Critical',
    'state.unknown': 'Unknown',
  },
  fr: {
    'state.healthy': 'Sain',
    'state.warning': 'Avertissement',
    'state.critical': 'Critique',
    'state.unknown': 'Inconnu',
  },
};
