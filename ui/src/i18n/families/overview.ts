import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'overview.title': 'Endpoint health',
    'overview.scanCompleted': 'Scan completed in {seconds}s',
  },
  fr: {
    'overview.title': 'Santé du poste',
    'overview.scanCompleted': 'Scan terminé en {seconds}s',
  },
};
