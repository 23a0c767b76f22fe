import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'deep.title': 'Component store deep analysis',
    'deep.description':
      'Runs DISM ScanHealth on demand to look for corruption in the Windows Component Store. The analysis can take several minutes and does not change the endpoint.',
    'deep.resultIncluded': 'The DISM ScanHealth result is included in this scan.',
    'deep.running': 'Running DISM ScanHealth…',
    'deep.runAgain': 'Run again',
    'deep.run': 'Run deep analysis',
  },
  fr: {
    'deep.title': 'Analyse approfondie du magasin de composants',
    'deep.description':
      'Exécute DISM ScanHealth à la demande pour rechercher une corruption du magasin de composants Windows. L’analyse peut durer plusieurs minutes et ne modifie pas le poste.',
    'deep.resultIncluded': 'Le résultat DISM ScanHealth est inclus dans ce scan.',
    'deep.running': 'Exécution de DISM ScanHealth…',
    'deep.runAgain': 'Relancer',
    'deep.run': 'Lancer l’analyse approfondie',
  },
};
