import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'eventLogs.eyebrow': 'Investigation',
    'eventLogs.title': 'Event logs',
    'eventLogs.subtitle': 'Recent System log errors and warnings, ranked by diagnostic importance.',
    'eventLogs.total': 'Collected events',
    'eventLogs.search': 'Search provider, event ID or message…',
    'eventLogs.noResults': 'No event matches this search.',
    'eventLogs.details': 'Event details',
  },
  fr: {
    'eventLogs.eyebrow': 'Investigation',
    'eventLogs.title': 'Journaux d’événements',
    'eventLogs.subtitle':
      'Erreurs et avertissements récents du journal Système, classés par importance diagnostique.',
    'eventLogs.total': 'Événements collectés',
    'eventLogs.search': 'Rechercher une source, un ID d’événement ou un message…',
    'eventLogs.noResults': 'Aucun événement ne correspond à cette recherche.',
    'eventLogs.details': 'Détails de l’événement',
  },
};
