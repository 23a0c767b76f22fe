import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'problems.noneTitle': 'No priority root cause detected',
    'problems.noneDescription': 'Telvora did not identify a supported causal problem in this scan.',
    'problems.subtitle': 'Root causes ranked by severity and confidence',
    'problems.fixAvailable': 'Fix available',
  },
  fr: {
    'problems.noneTitle': 'Aucune cause racine prioritaire détectée',
    'problems.noneDescription':
      'Telvora n’a identifié aucun problème causal pris en charge lors de ce scan.',
    'problems.subtitle': 'Causes racines classées par sévérité et confiance',
    'problems.fixAvailable': 'Correction disponible',
  },
};
