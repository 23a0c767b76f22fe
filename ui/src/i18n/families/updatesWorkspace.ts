import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'updatesWorkspace.eyebrow': 'Endpoint',
    'updatesWorkspace.title': 'Windows Update',
    'updatesWorkspace.subtitle':
      'Update client state, pending restart, update services, recent installation failures and cache evidence.',
    'updatesWorkspace.lastSuccess': 'Last successful update',
    'updatesWorkspace.daysAgo': '{count} {count:day|days} ago',
    'updatesWorkspace.pendingReboot': 'Pending restart',
    'updatesWorkspace.updateService': 'Windows Update service',
    'updatesWorkspace.recentFailures': 'Recent failures',
    'updatesWorkspace.notFound': 'Not found',
    'updatesWorkspace.telvoraAssessment': 'Telvora assessment',
    'updatesWorkspace.noIssueTitle': 'No Windows Update problem detected',
    'updatesWorkspace.noIssueDescription':
      'Telvora did not identify a supported Windows Update problem in this scan.',
    'updatesWorkspace.confidence': 'confidence',
    'updatesWorkspace.probableCause': 'Probable cause',
    'updatesWorkspace.recommendedAction': 'Recommended action',
    'updatesWorkspace.failuresTitle': 'Recent installation failures',
    'updatesWorkspace.failureCount': '{count} detected',
    'updatesWorkspace.noFailures':
      'No Windows Update installation failure was found in the recent System log.',
    'updatesWorkspace.date': 'Date',
    'updatesWorkspace.errorCode': 'Error code',
    'updatesWorkspace.event': 'Event',
    'updatesWorkspace.servicesTitle': 'Update services',
    'updatesWorkspace.cacheTitle': 'Windows Update cache',
    'updatesWorkspace.cacheSize': 'Cache size',
    'updatesWorkspace.cacheFiles': 'Files',
    'updatesWorkspace.cacheNote':
      'A large cache is supporting evidence only. Telvora does not recommend resetting Windows Update components solely because this folder is large.',
  },
  fr: {
    'updatesWorkspace.eyebrow': 'Poste de travail',
    'updatesWorkspace.title': 'Windows Update',
    'updatesWorkspace.subtitle':
      'État du client de mise à jour, redémarrage en attente, services de mise à jour, échecs d’installation récents et indices du cache.',
    'updatesWorkspace.lastSuccess': 'Dernière mise à jour réussie',
    'updatesWorkspace.daysAgo': 'Il y a {count} {count:jour|jours}',
    'updatesWorkspace.pendingReboot': 'Redémarrage en attente',
    'updatesWorkspace.updateService': 'Service Windows Update',
    'updatesWorkspace.recentFailures': 'Échecs récents',
    'updatesWorkspace.notFound': 'Introuvable',
    'updatesWorkspace.telvoraAssessment': 'Évaluation Telvora',
    'updatesWorkspace.noIssueTitle': 'Aucun problème Windows Update détecté',
    'updatesWorkspace.noIssueDescription':
      'Telvora n’a identifié aucun problème Windows Update pris en charge lors de ce scan.',
    'updatesWorkspace.confidence': 'de confiance',
    'updatesWorkspace.probableCause': 'Cause probable',
    'updatesWorkspace.recommendedAction': 'Action recommandée',
    'updatesWorkspace.failuresTitle': 'Échecs d’installation récents',
    'updatesWorkspace.failureCount': '{count} {count:détecté|détectés}',
    'updatesWorkspace.noFailures':
      'Aucun échec d’installation Windows Update n’a été trouvé dans le journal Système récent.',
    'updatesWorkspace.date': 'Date',
    'updatesWorkspace.errorCode': 'Code d’erreur',
    'updatesWorkspace.event': 'Événement',
    'updatesWorkspace.servicesTitle': 'Services de mise à jour',
    'updatesWorkspace.cacheTitle': 'Cache Windows Update',
    'updatesWorkspace.cacheSize': 'Taille du cache',
    'updatesWorkspace.cacheFiles': 'Fichiers',
    'updatesWorkspace.cacheNote':
      'Un cache volumineux est uniquement un indice complémentaire. Telvora ne recommande pas de réinitialiser les composants Windows Update sur ce seul critère.',
  },
};
