// How the workspace shows each class of the event classifier: its rank in the list, its label,
// its colour and a short explanation, in both languages.
import type { Locale } from '../../i18n/locales';
import { lookUpText, type TextValues } from '../../i18n/lookUpText';
import type { EventClassification } from '../../model/analysisRecords';

export type ColourGroup = 'rose' | 'amber' | 'slate';

interface EventClassText {
  rank: number;
  label: Record<Locale, string>;
  colour: ColourGroup;
}

const contextExplanation = {
  en: 'Event retained by Telvora as diagnostic context.',
  fr: 'Événement conservé comme contexte par Telvora.',
};

export const eventClasses: Record<EventClassification, EventClassText> = {
  unexpectedShutdown: {
    rank: 100,
    label: { en: 'Unexpected shutdown', fr: 'Arrêt inattendu' },
    colour: 'rose',
  },
  critical: { rank: 95, label: { en: 'Critical', fr: 'Critique' }, colour: 'rose' },
  windowsUpdateFailure: {
    rank: 90,
    label: { en: 'Windows Update failure', fr: 'Échec Windows Update' },
    colour: 'amber',
  },
  hardware: { rank: 85, label: { en: 'Hardware', fr: 'Matériel' }, colour: 'rose' },
  serviceTimeout: {
    rank: 70,
    label: { en: 'Service timeout', fr: 'Timeout service' },
    colour: 'amber',
  },
  network: { rank: 60, label: { en: 'Network', fr: 'Réseau' }, colour: 'amber' },
  lowPriority: { rank: 20, label: { en: 'Low priority', fr: 'Faible priorité' }, colour: 'slate' },
  other: { rank: 10, label: { en: 'Context', fr: 'Contexte' }, colour: 'slate' },
};

const explanations: Partial<Record<EventClassification, Record<Locale, string>>> = {
  unexpectedShutdown: {
    en: 'Windows reports that the previous shutdown was unexpected. This is consistent with a forced power-off, power loss, or crash, but does not identify the cause by itself.',
    fr: 'Windows indique que l’arrêt précédent n’était pas prévu. Cela correspond à un arrêt forcé, une perte d’alimentation ou un crash, sans permettre à lui seul d’en déterminer la cause.',
  },
  serviceTimeout: {
    en: 'A Windows service did not start or respond within the expected timeout.',
    fr: 'Un service Windows n’a pas démarré ou répondu dans le délai attendu.',
  },
  lowPriority: {
    en: 'This event is generally low-value when seen in isolation.',
    fr: 'Événement généralement peu exploitable lorsqu’il est isolé.',
  },
};

export function eventClassExplanation(classification: EventClassification, locale: Locale) {
  return (explanations[classification] ?? contextExplanation)[locale];
}

const importantClasses: readonly EventClassification[] = [
  'unexpectedShutdown',
  'critical',
  'windowsUpdateFailure',
  'hardware',
];

export function isImportant(classification: EventClassification): boolean {
  return importantClasses.includes(classification);
}

export function isActionable(classification: EventClassification): boolean {
  return classification !== 'lowPriority' && classification !== 'other';
}

// The workspace's own words, outside the dictionary.
const workspaceTexts = {
  en: {
    important: 'Important',
    actionable: 'Actionable',
    attentionRequired: 'Attention required',
    unknownProvider: 'Unknown provider',
    eventLine: 'Event {id} · {time}',
  },
  fr: {
    important: 'Importants',
    actionable: 'Exploitables',
    attentionRequired: 'Nécessite votre attention',
    unknownProvider: 'Source inconnue',
    eventLine: 'Événement {id} · {time}',
  },
};

export function workspaceText(
  locale: Locale,
  name: keyof (typeof workspaceTexts)['en'],
  values?: TextValues,
): string {
  return lookUpText(workspaceTexts, locale, name, values);
}
