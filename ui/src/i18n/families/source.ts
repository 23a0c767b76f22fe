import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'source.componentStore': 'Component Store',
    'source.windowsUpdate': 'Windows Update',
    'source.eventLog': 'Event Log',
    'source.startup': 'Startup',
    'source.upgrade': 'Windows upgrade',
  },
  fr: {
    'source.componentStore': 'Magasin de composants',
    'source.windowsUpdate': 'Windows Update',
    'source.eventLog': 'Journal des événements',
    'source.startup': 'Démarrage',
    'source.upgrade': 'Mise à niveau Windows',
  },
};
