import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'modules.title': 'Endpoint modules',
    'modules.signals': '{count} signals',
    'modules.signal': '{count} signal',
  },
  fr: {
    'modules.title': 'Modules du poste',
    'modules.signals': '{count} signaux',
    'modules.signal': '{count} signal',
  },
};
