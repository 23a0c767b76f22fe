// The timeline's own words in both languages, outside the dictionary.
import type { Locale } from '../../i18n/locales';
import { lookUpText, type TextValues } from '../../i18n/lookUpText';
import type { TimelineCategory } from './timelineBuilding';

const timelineTexts = {
  en: {
    eyebrow: 'Investigation',
    title: 'Recent changes timeline',
    subtitle:
      'Changes and incidents observed during the last {days} days, normalized into one troubleshooting timeline.',
    total: 'Timeline events',
    updates: 'Updates',
    applications: 'Applications',
    restarts: 'Restarts / shutdowns',
    empty: 'No recent change matches this filter.',
    causalityNote:
      'Temporal proximity is evidence, not proof of causality. Telvora will use this normalized timeline in the next correlation-engine step.',
    'filter.all': 'All',
    'filter.windowsUpdate': 'Windows Update',
    'filter.application': 'Applications',
    'filter.driver': 'Drivers / devices',
    'filter.restart': 'Restarts',
    'filter.applicationFailure': 'App incidents',
    'filter.hardware': 'Hardware',
    eventLine: 'Event {eventId}',
  },
  fr: {
    eyebrow: 'Investigation',
    title: 'Timeline des changements récents',
    subtitle:
      'Changements et incidents observés sur les {days} derniers jours, réunis dans une timeline de troubleshooting.',
    total: 'Événements timeline',
    updates: 'Mises à jour',
    applications: 'Applications',
    restarts: 'Redémarrages / arrêts',
    empty: 'Aucun changement récent ne correspond à ce filtre.',
    causalityNote:
      'La proximité temporelle est un indice, pas une preuve de causalité. Telvora utilisera cette timeline normalisée lors du prochain renforcement du moteur de corrélation.',
    'filter.all': 'Tous',
    'filter.windowsUpdate': 'Windows Update',
    'filter.application': 'Applications',
    'filter.driver': 'Pilotes / périphériques',
    'filter.restart': 'Redémarrages',
    'filter.applicationFailure': 'Incidents applications',
    'filter.hardware': 'Matériel',
    eventLine: 'Événement {eventId}',
  },
};

export type TimelineTextName = keyof (typeof timelineTexts)['en'];

export function timelineText(locale: Locale, name: TimelineTextName, values?: TextValues): string {
  return lookUpText(timelineTexts, locale, name, values);
}

export const categoryLabels: Record<TimelineCategory, Record<Locale, string>> = {
  windowsUpdate: { en: 'Windows Update', fr: 'Windows Update' },
  application: { en: 'Application', fr: 'Application' },
  driver: { en: 'Driver / device', fr: 'Pilote / périphérique' },
  restart: { en: 'Restart', fr: 'Redémarrage' },
  shutdown: { en: 'Shutdown', fr: 'Arrêt' },
  applicationFailure: { en: 'Application incident', fr: 'Incident application' },
  hardware: { en: 'Hardware', fr: 'Matériel' },
  system: { en: 'System', fr: 'Système' },
};

// The collector's English titles, translated by exact match.
export const frenchTitles: Readonly<Record<string, string>> = {
  'Windows update installed': 'Mise à jour Windows installée',
  'Application installed': 'Application installée',
  'Application removed': 'Application supprimée',
  'Driver or device configuration changed': 'Configuration pilote ou périphérique modifiée',
  'Windows started': 'Démarrage de Windows',
  'Windows shut down': 'Arrêt de Windows',
  'Unexpected shutdown detected': 'Arrêt inattendu détecté',
  'Unexpected restart detected': 'Redémarrage inattendu détecté',
  'Windows hardware error recorded': 'Erreur matérielle Windows enregistrée',
};
