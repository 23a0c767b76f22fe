import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'applications.eyebrow': 'Endpoint inventory',
    'applications.title': 'Installed applications',
    'applications.lazyDescription':
      'The application inventory is collected on demand when this section opens.',
    'applications.summary': '{count} {count:application|applications} detected on {computer}',
    'applications.loading': 'Loading application inventory…',
    'applications.lazyLoading':
      'Telvora collects the application inventory only when this view opens, so the main scan stays short.',
    'applications.refresh': 'Refresh',
    'applications.failed': 'The application inventory could not be loaded',
    'applications.retry': 'Retry',
    'applications.installed': 'Installed',
    'applications.machineScope': 'Machine scope',
    'applications.userScope': 'User scope',
    'applications.search': 'Search by name, version or publisher…',
    'applications.visible': '{count} shown',
    'applications.name': 'Name',
    'applications.version': 'Version',
    'applications.publisher': 'Publisher',
    'applications.architecture': 'Architecture',
    'applications.scope': 'Scope',
    'applications.installDate': 'Install date',
    'applications.machine': 'Machine',
    'applications.user': 'User',
    'applications.noResults': 'No application matches this search.',
    'applications.inventoryNote':
      'Telvora inventories traditional Windows applications registered in the uninstall registry. Microsoft Store packages are not included in this V1 view.',
    'applications.reliabilityTitle': 'Application reliability',
    'applications.reliabilitySubtitle': 'Application crashes and hangs recorded by Windows',
    'applications.reliabilityWindow':
      'Last {days} {days:day|days} · isolated failures are shown as context but do not lower endpoint health.',
    'applications.reliabilityUnavailable':
      'Application reliability data is not available in this scan. Run a new scan to collect it.',
    'applications.reliabilityHealthy': 'Stable',
    'applications.reliabilityReview': 'Review',
    'applications.crashes': 'Crashes',
    'applications.hangs': 'Hangs',
    'applications.affectedApps': 'Affected applications',
    'applications.repeatedApps': 'Recurring applications',
    'applications.telvoraAssessment': 'Telvora assessment',
    'applications.noReliabilityIssues':
      'No application crash or hang was recorded during this period.',
    'applications.isolatedFailureNote':
      'Telvora only raises an endpoint-health problem when the same application fails repeatedly. One isolated crash or hang remains diagnostic context.',
    'applications.unknownApplication': 'Unknown application',
    'applications.recurring': 'Recurring',
    'applications.faultingModule': 'Faulting module',
    'applications.noFaultingModule': 'No faulting module reported',
    'applications.latestFailure': 'Latest failure',
    'applications.incident': 'Incident',
    'applications.failureCount': '{count} {count:failure|failures}',
    'applications.reliabilityDetailSubtitle':
      'Crashes and hangs recorded by Windows for this application',
    'applications.incidentSummary': 'Incident summary',
    'applications.firstFailure': 'First failure',
    'applications.exceptionCode': 'Exception code',
    'applications.recentIncidents': 'Recent incidents',
    'applications.noIncidentDetails': 'No incident details were collected for this application.',
    'applications.defaultReliabilityAction':
      'Check that the application is up to date and watch whether the failures repeat. One isolated crash or hang usually needs no action.',
    'applications.hangIncident': 'Application hang',
    'applications.crashIncident': 'Application crash',
    'applications.werIncident': 'Windows Error Reporting',
    'applications.openIncidentDetails': 'Open incident details',
  },
  fr: {
    'applications.eyebrow': 'Inventaire du poste',
    'applications.title': 'Applications installées',
    'applications.lazyDescription':
      'L’inventaire des applications est collecté à la demande à l’ouverture de cette section.',
    'applications.summary':
      '{count} {count:application détectée|applications détectées} sur {computer}',
    'applications.loading': 'Chargement de l’inventaire des applications…',
    'applications.lazyLoading':
      'Telvora collecte l’inventaire des applications uniquement à l’ouverture de cette vue, afin que le scan principal reste court.',
    'applications.refresh': 'Actualiser',
    'applications.failed': 'Impossible de charger l’inventaire des applications',
    'applications.retry': 'Réessayer',
    'applications.installed': 'Installées',
    'applications.machineScope': 'Portée machine',
    'applications.userScope': 'Portée utilisateur',
    'applications.search': 'Rechercher par nom, version ou éditeur…',
    'applications.visible': '{count} {count:affichée|affichées}',
    'applications.name': 'Nom',
    'applications.version': 'Version',
    'applications.publisher': 'Éditeur',
    'applications.architecture': 'Architecture',
    'applications.scope': 'Portée',
    'applications.installDate': 'Date d’installation',
    'applications.machine': 'Machine',
    'applications.user': 'Utilisateur',
    'applications.noResults': 'Aucune application ne correspond à cette recherche.',
    'applications.inventoryNote':
      'Telvora inventorie les applications Windows classiques enregistrées dans les clés de désinstallation. Les packages Microsoft Store ne sont pas inclus dans cette vue V1.',
    'applications.reliabilityTitle': 'Fiabilité des applications',
    'applications.reliabilitySubtitle':
      'Crashes et blocages d’applications enregistrés par Windows',
    'applications.reliabilityWindow':
      '{days} {days:dernier jour|derniers jours} · les incidents isolés restent du contexte et ne pénalisent pas la santé du poste.',
    'applications.reliabilityUnavailable':
      'Les données de fiabilité des applications ne sont pas disponibles dans ce scan. Lancez un nouveau scan pour les collecter.',
    'applications.reliabilityHealthy': 'Stable',
    'applications.reliabilityReview': 'À vérifier',
    'applications.crashes': 'Crashes',
    'applications.hangs': 'Blocages',
    'applications.affectedApps': 'Applications concernées',
    'applications.repeatedApps': 'Applications récurrentes',
    'applications.telvoraAssessment': 'Évaluation Telvora',
    'applications.noReliabilityIssues':
      'Aucun crash ni blocage d’application n’a été enregistré sur cette période.',
    'applications.isolatedFailureNote':
      'Telvora ne crée un problème de santé que lorsque la même application échoue de manière répétée. Un crash ou blocage isolé reste un contexte de diagnostic.',
    'applications.unknownApplication': 'Application inconnue',
    'applications.recurring': 'Récurrent',
    'applications.faultingModule': 'Module en défaut',
    'applications.noFaultingModule': 'Aucun module en défaut signalé',
    'applications.latestFailure': 'Dernier échec',
    'applications.incident': 'Incident',
    'applications.failureCount': '{count} {count:échec|échecs}',
    'applications.reliabilityDetailSubtitle':
      'Crashes et blocages enregistrés par Windows pour cette application',
    'applications.incidentSummary': 'Résumé des incidents',
    'applications.firstFailure': 'Premier échec',
    'applications.exceptionCode': 'Code d’exception',
    'applications.recentIncidents': 'Incidents récents',
    'applications.noIncidentDetails':
      'Aucun détail d’incident n’a été collecté pour cette application.',
    'applications.defaultReliabilityAction':
      'Vérifiez que l’application est à jour et surveillez si les échecs se répètent. Un crash ou blocage isolé ne nécessite généralement aucune action.',
    'applications.hangIncident': 'Blocage de l’application',
    'applications.crashIncident': 'Crash de l’application',
    'applications.werIncident': 'Rapport d’erreurs Windows',
    'applications.openIncidentDetails': 'Ouvrir le détail des incidents',
  },
};
