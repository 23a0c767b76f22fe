import { describe, expect, it } from 'vitest';
import type { Signal } from '../../model/analysisRecords';
import { wmiEventClipboardText } from './wmiEventClipboard';
import { wmiRecord } from './wmiRecord';

function firstError(entry: unknown) {
  const signal: Signal = {
    id: 'wmi.health',
    source: 'wmi',
    name: 'WMI health',
    status: 'warning',
    rawData: { recentErrors: [entry] },
  };
  const event = wmiRecord([signal], [])?.recentErrors[0];
  if (!event) throw new Error('one error was collected');
  return event;
}

describe('WMI event clipboard text', () => {
  it('writes every field on its own line, then a blank line and the message', () => {
    const event = firstError({
      id: 5858,
      timeCreated: '2026-12-15T23:30:00Z',
      operation: 'Start IWbemServices::ExecQuery - root\\cimv2 : SELECT * FROM Win32_Product',
      message: 'Id = {1A7D}; ClientMachine = FIN-WS-0093\nResultCode = 0x80041010',
      clientMachine: 'FIN-WS-0093',
      user: 'CONTOSO\\p.garnier',
      clientProcessId: 7812,
      namespace: 'root\\cimv2',
      resultCode: '0x80041010',
      query: 'SELECT * FROM Win32_Product',
    });
    expect(wmiEventClipboardText(event)).toBe(
      [
        'Event ID: 5858',
        'Time: 2026-12-15T23:30:00Z',
        'Client machine: FIN-WS-0093',
        'User: CONTOSO\\p.garnier',
        'Client process ID: 7812',
        'Namespace: root\\cimv2',
        'Result code: 0x80041010',
        'Operation: Start IWbemServices::ExecQuery - root\\cimv2 : SELECT * FROM Win32_Product',
        'Query: SELECT * FROM Win32_Product',
        '',
        'Id = {1A7D}; ClientMachine = FIN-WS-0093\nResultCode = 0x80041010',
      ].join('\n'),
    );
  });

  it('writes a dash for each missing field and nothing for a missing message', () => {
    expect(wmiEventClipboardText(firstError({ user: '', clientProcessId: null, query: {} }))).toBe(
      [
        'Event ID: —',
        'Time: —',
        'Client machine: —',
        'User: —',
        'Client process ID: —',
        'Namespace: —',
        'Result code: —',
        'Operation: —',
        'Query: —',
        '',
        '',
      ].join('\n'),
    );
  });
});
