import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'modules.title': 'Endpoint modules',
    'modules.signals': '{count} {count:signal|signals}',
  },
  fr: {
    'modules.title': 'Modules du poste',
    'modules.signals': '{count} {count:signal|signaux}',
  },
};
