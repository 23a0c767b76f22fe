import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'empty.title': 'Diagnose a Windows endpoint',
    'empty.description':
      'Enter the Windows endpoint to analyze — local or remote — then run a scan to identify probable causes, understand their impact, and determine the next action.',
  },
  fr: {
    'empty.title': 'Diagnostiquer un poste Windows',
    'empty.description':
      'Saisissez le poste Windows à analyser — local ou distant — puis lancez un scan pour identifier les causes probables, comprendre leur impact et déterminer l’action à entreprendre.',
  },
};
