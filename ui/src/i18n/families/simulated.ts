import type { FamilyTexts } from '../FamilyTexts';

// The simulator's mark: the banner over a simulated scan (the words `telvora scan` prints) and
// the short mark of its history entries and reports.
export const texts: FamilyTexts = {
  en: {
    'simulated.banner': 'Simulated endpoint: no Windows computer was scanned.',
    'simulated.mark': 'Simulated',
  },
  fr: {
    'simulated.banner': 'Poste simulé : aucun ordinateur Windows n’a été analysé.',
    'simulated.mark': 'Simulé',
  },
};
