import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'footer.scanId': 'Scan ID {id} · {seconds}s',
  },
  fr: {
    'footer.scanId': 'ID du scan {id} · {seconds}s',
  },
};
