// The few shell texts that live outside the dictionary, in both languages.
import type { Locale } from '../i18n/locales';

const texts = {
  en: {
    recentChanges: 'Recent changes',
    tagline: 'Endpoint Intelligence',
    version: 'Version',
    module: 'Module',
    windowsActive: 'Windows active',
    close: 'Close',
    closeInformation: 'Close Telvora Vuze information',
    logoAlt: 'Telvora Vuze — Endpoint Intelligence',
  },
  fr: {
    recentChanges: 'Changements récents',
    tagline: 'Endpoint Intelligence',
    version: 'Version',
    module: 'Module',
    windowsActive: 'Windows actif',
    close: 'Fermer',
    closeInformation: 'Fermer les informations Telvora Vuze',
    logoAlt: 'Telvora Vuze — Endpoint Intelligence',
  },
} as const;

export type ShellOwnText = keyof (typeof texts)['en'];

export function shellOwnText(locale: Locale, name: ShellOwnText): string {
  return texts[locale][name];
}
