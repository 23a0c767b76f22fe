import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'comparison.title': 'Before / After',
    'comparison.subtitle': 'Compared with the previous scan of this endpoint',
    'comparison.before': 'Before',
    'comparison.after': 'After',
    'comparison.delta': 'Change',
    'comparison.points': 'points',
    'comparison.resolved': 'Resolved',
    'comparison.resolvedProblems': 'Problems resolved',
    'comparison.newProblems': 'New problems',
    'comparison.none': 'None',
    'comparison.outcome.improved': 'Improvement confirmed',
    'comparison.outcome.unchanged': 'No material change',
    'comparison.outcome.regressed': 'Regression detected',
  },
  fr: {
    'comparison.title': 'Avant / Après',
    'comparison.subtitle': 'Comparaison avec le scan précédent de ce poste',
    'comparison.before': 'Avant',
    'comparison.after': 'Après',
    'comparison.delta': 'Évolution',
    'comparison.points': 'points',
    'comparison.resolved': 'Résolus',
    'comparison.resolvedProblems': 'Problèmes résolus',
    'comparison.newProblems': 'Nouveaux problèmes',
    'comparison.none': 'Aucun',
    'comparison.outcome.improved': 'Amélioration confirmée',
    'comparison.outcome.unchanged': 'Aucun changement significatif',
    'comparison.outcome.regressed': 'Régression détectée',
  },
};
