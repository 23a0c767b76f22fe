import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'servicesExplorer.eyebrow': 'Endpoint inventory',
    'servicesExplorer.title': 'Windows services',
    'servicesExplorer.lazyDescription':
      'The service inventory is collected on demand when this section opens.',
    'servicesExplorer.summary': '{count} {count:service|services} detected on {computer}',
    'servicesExplorer.loading': 'Loading service inventory…',
    'servicesExplorer.lazyLoading':
      'Telvora collects the service inventory only when this view opens, so the main scan stays short.',
    'servicesExplorer.refresh': 'Refresh',
    'servicesExplorer.failed': 'The service inventory could not be loaded',
    'servicesExplorer.retry': 'Retry',
    'servicesExplorer.total': 'Services',
    'servicesExplorer.running': 'Running',
    'servicesExplorer.stopped': 'Stopped',
    'servicesExplorer.attention': 'To review',
    'servicesExplorer.assessmentTitle': 'Telvora assessment',
    'servicesExplorer.assessmentHealthy':
      'No service requires review. Stopped manual services are treated as normal.',
    'servicesExplorer.assessmentAttention':
      '{count} {count:service requires|services require} review. Telvora does not treat every stopped service as a fault.',
    'servicesExplorer.search': 'Search by name, description or account…',
    'servicesExplorer.visible': '{count} shown',
    'servicesExplorer.filter.all': 'All',
    'servicesExplorer.filter.running': 'Running',
    'servicesExplorer.filter.stopped': 'Stopped',
    'servicesExplorer.filter.attention': 'To review',
    'servicesExplorer.filter.critical': 'Critical',
    'servicesExplorer.name': 'Name',
    'servicesExplorer.serviceName': 'Service name',
    'servicesExplorer.state': 'State',
    'servicesExplorer.startMode': 'Startup type',
    'servicesExplorer.telvoraAssessment': 'Telvora assessment',
    'servicesExplorer.critical': 'Critical',
    'servicesExplorer.noResults': 'No service matches this search or filter.',
    'servicesExplorer.note':
      'A stopped service is not automatically a problem. Manual/on-demand services commonly remain stopped until Windows or an application needs them.',
    'servicesExplorer.details': 'Service details',
    'servicesExplorer.account': 'Account',
    'servicesExplorer.processId': 'Process ID',
    'servicesExplorer.exitCode': 'Exit code',
    'servicesExplorer.requiredServices': 'Required services',
    'servicesExplorer.dependentServices': 'Dependent services',
    'servicesExplorer.binaryPath': 'Executable path',
    'servicesExplorer.description': 'Description',
    'servicesExplorer.state.running': 'Running',
    'servicesExplorer.state.stopped': 'Stopped',
    'servicesExplorer.state.paused': 'Paused',
    'servicesExplorer.start.auto': 'Automatic',
    'servicesExplorer.start.delayedAuto': 'Automatic (delayed start)',
    'servicesExplorer.start.manual': 'Manual',
    'servicesExplorer.start.disabled': 'Disabled',
    'servicesExplorer.assessment.healthy': 'Healthy',
    'servicesExplorer.assessment.manualStoppedNormal': 'Normal',
    'servicesExplorer.assessment.automaticStoppedReview': 'Review',
    'servicesExplorer.assessment.disabled': 'Disabled',
    'servicesExplorer.assessment.criticalStopped': 'Attention',
    'servicesExplorer.assessment.criticalDisabled': 'Critical',
    'servicesExplorer.assessment.unknown': 'Unknown',
    'servicesExplorer.explain.healthy':
      'The service is running and its current state is consistent with its configured startup mode.',
    'servicesExplorer.explain.manualStoppedNormal':
      'This service uses a manual or on-demand startup mode. A stopped state is usually normal and is not treated as a fault by itself.',
    'servicesExplorer.explain.automaticStoppedReview':
      'This service is configured for automatic startup but is not running. Telvora flags it for review rather than assuming that it is the root cause.',
    'servicesExplorer.explain.disabled':
      'This service is disabled. Telvora does not treat that as a problem unless the service is required by a diagnostic or is part of the Telvora critical-service set.',
    'servicesExplorer.explain.criticalStopped':
      'This is a service Telvora relies on for core Windows functionality or troubleshooting. It is not currently running and may contribute to endpoint problems.',
    'servicesExplorer.explain.criticalDisabled':
      'This Telvora-critical Windows service is disabled. That configuration can prevent dependent Windows functionality from operating correctly.',
    'servicesExplorer.explain.unknown':
      'Telvora does not have enough evidence to classify this service state confidently. Review the startup mode, dependencies, and related diagnostic findings.',
  },
  fr: {
    'servicesExplorer.eyebrow': 'Inventaire du poste',
    'servicesExplorer.title': 'Services Windows',
    'servicesExplorer.lazyDescription':
      'L’inventaire des services est collecté à la demande à l’ouverture de cette section.',
    'servicesExplorer.summary': '{count} {count:service détecté|services détectés} sur {computer}',
    'servicesExplorer.loading': 'Chargement de l’inventaire des services…',
    'servicesExplorer.lazyLoading':
      'Telvora collecte l’inventaire des services uniquement à l’ouverture de cette vue, afin que le scan principal reste court.',
    'servicesExplorer.refresh': 'Actualiser',
    'servicesExplorer.failed': 'Impossible de charger l’inventaire des services',
    'servicesExplorer.retry': 'Réessayer',
    'servicesExplorer.total': 'Services',
    'servicesExplorer.running': 'En cours d’exécution',
    'servicesExplorer.stopped': 'Arrêtés',
    'servicesExplorer.attention': 'À vérifier',
    'servicesExplorer.assessmentTitle': 'Évaluation Telvora',
    'servicesExplorer.assessmentHealthy':
      'Aucun service ne nécessite de vérification. Les services manuels arrêtés sont considérés comme normaux.',
    'servicesExplorer.assessmentAttention':
      '{count} {count:service nécessite|services nécessitent} une vérification. Telvora ne considère pas chaque service arrêté comme une panne.',
    'servicesExplorer.search': 'Rechercher par nom, description ou compte…',
    'servicesExplorer.visible': '{count} {count:affiché|affichés}',
    'servicesExplorer.filter.all': 'Tous',
    'servicesExplorer.filter.running': 'En cours d’exécution',
    'servicesExplorer.filter.stopped': 'Arrêtés',
    'servicesExplorer.filter.attention': 'À vérifier',
    'servicesExplorer.filter.critical': 'Critiques',
    'servicesExplorer.name': 'Nom',
    'servicesExplorer.serviceName': 'Nom du service',
    'servicesExplorer.state': 'État',
    'servicesExplorer.startMode': 'Type de démarrage',
    'servicesExplorer.telvoraAssessment': 'Évaluation Telvora',
    'servicesExplorer.critical': 'Critique',
    'servicesExplorer.noResults': 'Aucun service ne correspond à cette recherche ou à ce filtre.',
    'servicesExplorer.note':
      'Un service arrêté n’est pas automatiquement un problème. Les services manuels ou à la demande restent fréquemment arrêtés jusqu’à ce que Windows ou une application en ait besoin.',
    'servicesExplorer.details': 'Détails du service',
    'servicesExplorer.account': 'Compte',
    'servicesExplorer.processId': 'ID de processus',
    'servicesExplorer.exitCode': 'Code de sortie',
    'servicesExplorer.requiredServices': 'Services requis',
    'servicesExplorer.dependentServices': 'Services dépendants',
    'servicesExplorer.binaryPath': 'Chemin de l’exécutable',
    'servicesExplorer.description': 'Description',
    'servicesExplorer.state.running': 'En cours d’exécution',
    'servicesExplorer.state.stopped': 'Arrêté',
    'servicesExplorer.state.paused': 'En pause',
    'servicesExplorer.start.auto': 'Automatique',
    'servicesExplorer.start.delayedAuto': 'Automatique (début différé)',
    'servicesExplorer.start.manual': 'Manuel',
    'servicesExplorer.start.disabled': 'Désactivé',
    'servicesExplorer.assessment.healthy': 'Sain',
    'servicesExplorer.assessment.manualStoppedNormal': 'Normal',
    'servicesExplorer.assessment.automaticStoppedReview': 'À vérifier',
    'servicesExplorer.assessment.disabled': 'Désactivé',
    'servicesExplorer.assessment.criticalStopped': 'Attention',
    'servicesExplorer.assessment.criticalDisabled': 'Critique',
    'servicesExplorer.assessment.unknown': 'Inconnu',
    'servicesExplorer.explain.healthy':
      'Le service est en cours d’exécution et son état est cohérent avec son mode de démarrage configuré.',
    'servicesExplorer.explain.manualStoppedNormal':
      'Ce service utilise un démarrage manuel ou à la demande. Un état arrêté est généralement normal et n’est pas considéré seul comme une panne.',
    'servicesExplorer.explain.automaticStoppedReview':
      'Ce service est configuré pour démarrer automatiquement mais n’est pas en cours d’exécution. Telvora le signale à vérifier sans supposer qu’il s’agit de la cause racine.',
    'servicesExplorer.explain.disabled':
      'Ce service est désactivé. Telvora ne considère pas cela comme un problème sauf si le service est requis par un diagnostic ou appartient aux services critiques Telvora.',
    'servicesExplorer.explain.criticalStopped':
      'Telvora considère ce service comme important pour les fonctions Windows essentielles ou le troubleshooting. Il n’est pas en cours d’exécution et peut contribuer à des problèmes du poste.',
    'servicesExplorer.explain.criticalDisabled':
      'Ce service Windows critique pour Telvora est désactivé. Cette configuration peut empêcher certaines fonctionnalités Windows dépendantes de fonctionner correctement.',
    'servicesExplorer.explain.unknown':
      'Telvora ne dispose pas de suffisamment d’éléments pour classer cet état avec confiance. Vérifiez le mode de démarrage, les dépendances et les diagnostics associés.',
  },
};
