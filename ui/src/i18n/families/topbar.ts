import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'topbar.endpoint': 'Endpoint',
    'topbar.noScan': 'No scan loaded',
    'topbar.target': 'Target computer',
    'topbar.run': 'Run scan',
    'topbar.scanning': 'Scanning…',
  },
  fr: {
    'topbar.endpoint': 'Poste de travail',
    'topbar.noScan': 'Aucun scan chargé',
    'topbar.target': 'Poste cible',
    'topbar.run': 'Lancer le scan',
    'topbar.scanning': 'Scan en cours…',
  },
};
