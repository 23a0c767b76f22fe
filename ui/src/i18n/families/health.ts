import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'health.healthy': 'Healthy',
    'health.unavailable': 'Unavailable',
    'health.needsAttention': 'Needs attention',
    'health.degraded': 'Degraded',
    'health.critical': 'Critical',
    'health.score': 'Health score',
    'health.scoreSummary':
      'Weighted by the severity, confidence and observed impact of the detected problems.',
    'health.priorityProblems': 'Priority problems',
    'health.otherFindings': 'Other findings',
    'health.fixesAvailable': 'Fixes available',
    'health.heldBelowHealthy': 'Held below Healthy by: {title}',
  },
  fr: {
    'health.healthy': 'Sain',
    'health.unavailable': 'Indisponible',
    'health.needsAttention': 'À surveiller',
    'health.degraded': 'Dégradé',
    'health.critical': 'Critique',
    'health.score': 'Score de santé',
    'health.scoreSummary':
      'Pondéré par la sévérité, la confiance et l’impact observé des problèmes détectés.',
    'health.priorityProblems': 'Problèmes prioritaires',
    'health.otherFindings': 'Autres constats',
    'health.fixesAvailable': 'Corrections disponibles',
    'health.heldBelowHealthy': 'Maintenu sous « Sain » par : {title}',
  },
};
