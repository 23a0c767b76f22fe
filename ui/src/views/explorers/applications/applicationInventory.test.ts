import { describe, expect, it } from 'vitest';
import { normaliseApplicationInventory } from './applicationInventory';
import { applicationRowsOf, searchApplicationRows, sortApplicationRows } from './applicationRows';

const document = {
  schemaVersion: '1.0',
  computerName: 'PC-01',
  collectedAt: '2026-03-04T10:20:00Z',
  applications: [
    {
      id: 'k1',
      name: 'Contoso Agent 10',
      version: ' 2.0 ',
      publisher: 'Contoso',
      installDate: '20240115',
      architecture: 'x64',
      scope: 'machine',
      registryKey: 'HKLM\\k1',
    },
    { id: 'k2', name: 'contoso agent 2', publisher: '   ', architecture: 'arm64', scope: 'user' },
    { id: 'k3', name: 'Éditeur', version: 4, architecture: 'x86', scope: 'USER' },
    { id: 'k4' },
    { name: 'No id' },
    'Contoso Agent 3',
    null,
  ],
};

describe('installed applications', () => {
  it('keeps the entries with a text id and name, every field of one type', () => {
    const inventory = normaliseApplicationInventory(document);
    expect(inventory.applications.map((application) => application.id)).toEqual(['k1', 'k2', 'k3']);
    const [first, second, third] = inventory.applications;
    expect(first).toMatchObject({ version: '2.0', architecture: 'x64', scope: 'machine' });
    expect(second).toMatchObject({
      version: null,
      publisher: null,
      installDate: null,
      architecture: 'unknown',
      scope: 'user',
      registryKey: '',
    });
    expect(third).toMatchObject({ version: null, architecture: 'x86', scope: 'machine' });
    expect(inventory).toMatchObject({
      applicationCount: 3,
      machineApplicationCount: 2,
      userApplicationCount: 1,
    });
  });

  it('sorts names by their numbers and searches ignoring case', () => {
    const rows = applicationRowsOf(normaliseApplicationInventory(document).applications, 'en');
    const byName = sortApplicationRows(rows, { key: 'name', direction: 'ascending' }, 'en');
    expect(byName.map((row) => row.application.id)).toEqual(['k2', 'k1', 'k3']);
    const descending = sortApplicationRows(rows, { key: 'name', direction: 'descending' }, 'en');
    expect(descending.map((row) => row.application.id)).toEqual(['k3', 'k1', 'k2']);
    // A missing publisher counts as the empty text: first.
    const byPublisher = sortApplicationRows(
      rows,
      { key: 'publisher', direction: 'ascending' },
      'en',
    );
    expect(byPublisher.map((row) => row.application.id)).toEqual(['k2', 'k3', 'k1']);

    expect(searchApplicationRows(byName, '  CONTOSO ', 'en')).toHaveLength(2);
    expect(searchApplicationRows(byName, 'éDITEUR', 'fr')).toHaveLength(1);
    expect(searchApplicationRows(byName, '2.0', 'en').map((row) => row.application.id)).toEqual([
      'k1',
    ]);
    expect(searchApplicationRows(byName, '', 'en')).toBe(byName);
  });
});
