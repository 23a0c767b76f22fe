import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'runtime.limitationsTitle': 'Scan completed with limitations',
    'runtime.limitationsSummary':
      '{completed}/{expected} {expected:collector|collectors} completed; {limited} {limited:collector|collectors} reported a limitation.',
    'runtime.scoreNote':
      'The health score reflects collected evidence only. Missing or unavailable evidence reduces confidence instead of lowering the score.',
    'runtime.confidenceInsufficient': 'Confidence: insufficient',
    'runtime.confidenceReduced': 'Confidence: reduced',
    'runtime.showLimitations': 'Review limitations ({count})',
    'runtime.category.missing': 'Missing',
    'runtime.category.timeout': 'Timeout',
    'runtime.category.accessDenied': 'Access denied',
    'runtime.category.unavailable': 'Unavailable',
    'runtime.category.invalidOutput': 'Invalid output',
    'runtime.category.executionFailed': 'Execution failed',
    'runtime.category.collectorReportedError': 'Collector error',
  },
  fr: {
    'runtime.limitationsTitle': 'Scan terminé avec des limitations',
    'runtime.limitationsSummary':
      '{completed}/{expected} {expected:collecteur terminé|collecteurs terminés} ; {limited} {limited:collecteur a|collecteurs ont} signalé une limitation.',
    'runtime.scoreNote':
      'Le score de santé reflète uniquement les preuves collectées. Les données absentes ou indisponibles réduisent la confiance sans pénaliser le score.',
    'runtime.confidenceInsufficient': 'Confiance : insuffisante',
    'runtime.confidenceReduced': 'Confiance : réduite',
    'runtime.showLimitations': 'Voir les limitations ({count})',
    'runtime.category.missing': 'Absent',
    'runtime.category.timeout': 'Délai dépassé',
    'runtime.category.accessDenied': 'Accès refusé',
    'runtime.category.unavailable': 'Indisponible',
    'runtime.category.invalidOutput': 'Sortie invalide',
    'runtime.category.executionFailed': 'Échec d’exécution',
    'runtime.category.collectorReportedError': 'Erreur de collecte',
  },
};
