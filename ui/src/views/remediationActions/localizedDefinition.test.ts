import { describe, expect, it } from 'vitest';
import type { RemediationDefinition } from '../../model/analysisRecords';
import { localizedDefinition } from './localizedDefinition';

function definition(id: string): RemediationDefinition {
  return {
    id,
    title: 'English title',
    description: 'English description',
    availability: 'available',
    category: 'system',
    risk: 'low',
    estimatedDuration: '1–2 minutes',
    requiresAdministrator: false,
    rebootRequired: true,
    supportsDryRun: false,
    changes: ['English change'],
    validationSteps: ['English step 1', 'English step 2'],
  };
}

const catalogIds = [
  'componentStore.restoreHealth',
  'servicing.sfcScannow',
  'windowsUpdate.resetComponents',
  'services.restoreCriticalDefaults',
  'storage.cleanupTemporaryFiles',
];

describe('French remediation catalog', () => {
  it.each(catalogIds)('gives %s its French words and keeps every other field', (id) => {
    const english = definition(id);
    const french = localizedDefinition(english, 'fr');
    for (const field of ['title', 'description'] as const) {
      expect(french[field]).not.toBe(english[field]);
      expect(french[field]).not.toBe('');
    }
    expect(french.estimatedDuration).toMatch(/^\d+–\d+ minutes$/);
    expect(french.changes.length).toBeGreaterThanOrEqual(2);
    expect(french.validationSteps).toHaveLength(3);
    expect(french.changes.concat(french.validationSteps).every((line) => line.endsWith('.'))).toBe(
      true,
    );
    expect(french).toEqual({
      ...english,
      title: french.title,
      description: french.description,
      estimatedDuration: french.estimatedDuration,
      changes: french.changes,
      validationSteps: french.validationSteps,
    });
    // The catalog record itself is not changed.
    expect(english.title).toBe('English title');
  });

  it('uses the exact French texts', () => {
    const store = localizedDefinition(definition('componentStore.restoreHealth'), 'fr');
    expect(store.title).toBe('Réparer le magasin de composants Windows');
    expect(store.validationSteps[1]).toBe('Valider l’intégrité des fichiers système.');
    const cleanup = localizedDefinition(definition('storage.cleanupTemporaryFiles'), 'fr');
    expect(cleanup.estimatedDuration).toBe('3–5 minutes');
    expect(cleanup.changes[1]).toBe(
      'Ne pas modifier les données de travail de Windows Update ; leur réinitialisation reste une remédiation distincte.',
    );
  });

  it.each([
    ['an id without a French entry', definition('network.renewIpConfiguration'), 'fr'],
    ['an inherited property name', definition('toString'), 'fr'],
    ['English', definition('servicing.sfcScannow'), 'en'],
  ] as const)('leaves %s as the catalog gives it', (_what, english, locale) => {
    expect(localizedDefinition(english, locale)).toEqual(english);
  });
});
