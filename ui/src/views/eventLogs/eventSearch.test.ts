import { describe, expect, it } from 'vitest';
import { searchEvents } from './eventSearch';
import type { SystemEvent } from './systemEvents';

const events: SystemEvent[] = [
  {
    key: 'power',
    providerName: 'Microsoft-Windows-Kernel-Power',
    idText: '41',
    timeCreated: '2026-12-14T01:13:47Z',
    message: 'The system has rebooted without cleanly shutting down first.',
    classification: 'critical',
  },
  {
    key: 'timeout',
    providerName: 'Service Control Manager',
    idText: '7011',
    timeCreated: '2026-12-13T01:13:47Z',
    message: 'Le service Spouleur d’impression n’a pas répondu.',
    classification: 'serviceTimeout',
  },
  {
    key: 'nameless',
    providerName: null,
    idText: null,
    timeCreated: '',
    message: '',
    classification: 'other',
  },
];

function search(query: string, locale: 'en' | 'fr' = 'en') {
  return searchEvents(events, query, locale).map((e) => e.key);
}

describe('event search', () => {
  it.each([
    ['an event id', '7011', ['timeout']],
    ['an event id among spaces', '  41 ', ['power']],
    ['the provider in another case', 'kernel-POWER', ['power']],
    ['words of the message', 'CLEANLY shutting', ['power']],
    ['accented message text', 'SPOULEUR D’IMPRESSION', ['timeout']],
    ['nothing that matches', 'disk', []],
    ['text spanning the provider and the message', 'power the system', []],
  ])('finds %s', (_case, query, expected) => {
    expect(search(query)).toEqual(expected);
  });

  it('keeps every event, in the given order, for an empty or blank query', () => {
    expect(search('')).toEqual(['power', 'timeout', 'nameless']);
    expect(search('   ', 'fr')).toEqual(['power', 'timeout', 'nameless']);
  });
});
