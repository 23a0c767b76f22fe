import { describe, expect, it } from 'vitest';
import { teamStoreOutageReason } from './teamStoreError';

const refused =
  'connection to server at "127.0.0.1", port 5433 failed: Connection refused\n\tIs the server running on that host?';

describe('the team store outage sentence', () => {
  it.each([
    [`Team store unavailable: ${refused}`, refused],
    // A reason that itself says "Team store unavailable: " keeps it.
    ['Team store unavailable: Team store unavailable: x', 'Team store unavailable: x'],
    [
      'Team store unavailable:  server closed the connection unexpectedly \n',
      'server closed the connection unexpectedly',
    ],
    ['Team store unavailable:', ''],
    ['  Team store unavailable: timeout expired', 'timeout expired'],
  ])('takes the reason from %j', (message, reason) => {
    expect(teamStoreOutageReason(message)).toBe(reason);
  });

  it.each([
    'The computer name is not valid.',
    'team store unavailable: lower case is not the host’s sentence',
    'Stockage d’équipe indisponible : raison',
    'The command list_fleet failed. Team store unavailable: inside another sentence',
    '',
  ])('is not %j', (message) => {
    expect(teamStoreOutageReason(message)).toBeNull();
  });
});
