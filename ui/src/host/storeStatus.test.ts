import { describe, expect, it } from 'vitest';
import { readStoreStatus } from './storeStatus';

const location = 'postgresql://telvora@db.example:5432/helpdesk';

describe('the store status', () => {
  it.each([
    ['the local store', { team: false }, { team: false }],
    [
      'a team store that answers',
      { team: true, location, available: true },
      { team: true, location, available: true },
    ],
    [
      'a team store that is out',
      { team: true, location, available: false, reason: 'Connection refused' },
      { team: true, location, available: false, reason: 'Connection refused' },
    ],
    [
      'an outage without a reason',
      { team: true, location, available: false },
      { team: true, location, available: false, reason: '' },
    ],
  ])('reads %s', (_, value, status) => {
    expect(readStoreStatus(value)).toEqual(status);
  });

  it.each([
    ['nothing', null],
    ['a sentence', 'team'],
    ['no team member', { available: true }],
    ['a team store that does not say whether it answers', { team: true, location }],
    ['a team member that is not a boolean', { team: 'yes', available: true }],
    ['an availability that is not a boolean', { team: true, location, available: 'no' }],
  ])('does not read %s', (_, value) => {
    expect(readStoreStatus(value)).toBeNull();
  });
});
