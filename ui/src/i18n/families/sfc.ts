import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'sfc.title': 'System file integrity analysis',
    'sfc.description':
      'Runs SFC VerifyOnly on demand to check the protected Windows system files. It reports integrity violations without repairing anything.',
    'sfc.resultIncluded': 'The SFC VerifyOnly result is included in this scan.',
    'sfc.running': 'Running SFC VerifyOnly…',
    'sfc.runAgain': 'Run again',
    'sfc.run': 'Run integrity analysis',
  },
  fr: {
    'sfc.title': 'Analyse de l’intégrité des fichiers système',
    'sfc.description':
      'Exécute SFC VerifyOnly à la demande pour vérifier les fichiers système Windows protégés. L’analyse signale les violations d’intégrité sans rien réparer.',
    'sfc.resultIncluded': 'Le résultat SFC VerifyOnly est inclus dans ce scan.',
    'sfc.running': 'Exécution de SFC VerifyOnly…',
    'sfc.runAgain': 'Relancer',
    'sfc.run': 'Lancer l’analyse d’intégrité',
  },
};
