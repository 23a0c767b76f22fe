// The few texts of these views that the dictionary does not hold: the hardware reliability
// card, which picks its language itself, and the fallbacks for unnamed devices and events.
import type { Locale } from '../../i18n/locales';
import { lookUpText, type TextValues } from '../../i18n/lookUpText';

const tables = {
  en: {
    hardwareReliability: 'Hardware reliability / WHEA',
    wheaLast7d: 'WHEA · 7d',
    uncorrectedWhea: 'Uncorrected WHEA',
    correctedWhea: 'Corrected WHEA',
    storageResets: 'Storage reset/timeout · 7d',
    noHardwareEvidence: 'No recurring or uncorrected hardware reliability evidence detected.',
    providerEvent: '{provider} · Event {eventId}',
    event: 'Event {eventId}',
    defaultProvider: 'Windows',
    unknownDevice: 'Unknown device',
  },
  fr: {
    hardwareReliability: 'Fiabilité matérielle / WHEA',
    wheaLast7d: 'WHEA · 7d',
    uncorrectedWhea: 'WHEA non corrigés',
    correctedWhea: 'WHEA corrigés',
    storageResets: 'Reset/timeout stockage · 7j',
    noHardwareEvidence: 'Aucune preuve matérielle récurrente ou non corrigée détectée.',
    providerEvent: '{provider} · Événement {eventId}',
    event: 'Événement {eventId}',
    defaultProvider: 'Windows',
    unknownDevice: 'Périphérique inconnu',
  },
} as const;

export type HealthSignalTextKey = keyof (typeof tables)['en'];

export function healthSignalText(
  locale: Locale,
  key: HealthSignalTextKey,
  values?: TextValues,
): string {
  return lookUpText(tables, locale, key, values);
}
