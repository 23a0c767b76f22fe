import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'operationsUi.eyebrow': 'Operations',
    'operationsUi.endpoint': 'Endpoint',
    'operationsUi.target': 'Target',
    'operationsUi.local': 'Local',
    'operationsUi.remote': 'Remote',
    'operationsUi.health': 'Health',
    'operationsUi.lastScan': 'Last scan',
    'operationsUi.duration': 'Duration',
  },
  fr: {
    'operationsUi.eyebrow': 'Opérations',
    'operationsUi.endpoint': 'Poste',
    'operationsUi.target': 'Cible',
    'operationsUi.local': 'Local',
    'operationsUi.remote': 'Distant',
    'operationsUi.health': 'Santé',
    'operationsUi.lastScan': 'Dernier scan',
    'operationsUi.duration': 'Durée',
  },
};
