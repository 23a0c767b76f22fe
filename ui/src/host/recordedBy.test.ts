import { describe, expect, it } from 'vitest';
import { readRecordedBy } from './recordedBy';

describe('who recorded a stored record', () => {
  it('reads the account and the computer, trimmed', () => {
    expect(
      readRecordedBy({
        scanId: 'scan-1',
        recordedBy: { account: ' CONTOSO\\jdoe ', computer: 'HELPDESK-07' },
      }),
    ).toEqual({ account: 'CONTOSO\\jdoe', computer: 'HELPDESK-07' });
  });

  it.each([
    ['an older record without the member', { scanId: 'scan-1' }],
    ['a null member', { recordedBy: null }],
    ['a member that is a sentence', { recordedBy: 'CONTOSO\\jdoe on HELPDESK-07' }],
    ['no computer', { recordedBy: { account: 'CONTOSO\\jdoe' } }],
    ['an empty account', { recordedBy: { account: '  ', computer: 'HELPDESK-07' } }],
    ['a number for a name', { recordedBy: { account: 42, computer: 'HELPDESK-07' } }],
    ['no record at all', null],
    ['a record that is not an object', 'scan-1'],
  ])('says nothing for %s', (_, record) => {
    expect(readRecordedBy(record)).toBeNull();
  });
});
