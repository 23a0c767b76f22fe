import { describe, expect, it } from 'vitest';
import type { TimelineCategory } from './timelineBuilding';
import { frenchTitles } from './timelineTexts';
import { timelineTitle } from './timelineTitle';

describe('timeline titles', () => {
  it.each([
    ['applicationFailure', 'Application stopped responding', 'Application ne répond plus'],
    ['applicationFailure', 'acad.exe crashed', 'acad.exe a planté'],
    // Only the ending is translated, never a name that happens to hold the words.
    ['applicationFailure', 'Tool crashed stopped responding', 'Tool crashed ne répond plus'],
    ['restart', 'Unexpected restart detected', 'Redémarrage inattendu détecté'],
    ['hardware', 'Windows hardware error recorded', 'Erreur matérielle Windows enregistrée'],
    ['system', 'Windows started', 'Démarrage de Windows'],
    ['system', 'windows started', 'windows started'],
    ['system', 'System change', 'System change'],
    ['application', 'Viewer crashed', 'Viewer crashed'],
  ] as const)('%s "%s" reads "%s" in French', (category, title, french) => {
    expect(timelineTitle({ category: category as TimelineCategory, title }, 'fr')).toBe(french);
  });

  it('translates every title the collector writes, and leaves English as built', () => {
    expect(Object.keys(frenchTitles)).toHaveLength(9);
    for (const title of Object.keys(frenchTitles)) {
      expect(timelineTitle({ category: 'system', title }, 'en')).toBe(title);
    }
    expect(timelineTitle({ category: 'applicationFailure', title: 'X crashed' }, 'en')).toBe(
      'X crashed',
    );
  });
});
