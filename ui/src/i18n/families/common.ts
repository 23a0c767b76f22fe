import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'common.review': 'Review',
    'common.yes': 'Yes',
    'common.no': 'No',
    'common.close': 'Close',
  },
  fr: {
    'common.review': 'À examiner',
    'common.yes': 'Oui',
    'common.no': 'Non',
    'common.close': 'Fermer',
  },
};
