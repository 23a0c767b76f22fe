// Titles are built in English, as the collector writes them; French readers get them translated.
import type { Locale } from '../../i18n/locales';
import type { TimelineItem } from './timelineBuilding';
import { frenchTitles } from './timelineTexts';

const incidentEndings: readonly [string, string][] = [
  [' stopped responding', ' ne répond plus'],
  [' crashed', ' a planté'],
];

export function timelineTitle(item: Pick<TimelineItem, 'category' | 'title'>, locale: Locale) {
  if (locale === 'en') return item.title;
  if (item.category === 'applicationFailure') {
    // Only the ending is the verb: the application's own name is left as it is.
    for (const [english, french] of incidentEndings) {
      if (item.title.endsWith(english)) return item.title.slice(0, -english.length) + french;
    }
  }
  return frenchTitles[item.title] ?? item.title;
}
