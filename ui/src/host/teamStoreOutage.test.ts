import { describe, expect, it } from 'vitest';
import type { StoreStatus } from './storeStatus';
import { afterCommandFailure, afterStoreStatus, type TeamStoreOutage } from './teamStoreOutage';

const location = 'postgresql://telvora@db.example:5432/helpdesk';
const answering: StoreStatus = { team: true, location, available: true };
const out = (reason: string): StoreStatus => ({ team: true, location, available: false, reason });
const fine: TeamStoreOutage = { reason: null, comebacks: 0 };

// Runs the page's notices in order, as they arrive.
function follow(notices: (StoreStatus | string)[]): TeamStoreOutage {
  return notices.reduce(
    (outage, notice) =>
      typeof notice === 'string'
        ? afterCommandFailure(outage, notice)
        : afterStoreStatus(outage, notice),
    fine,
  );
}

describe('the team store outage', () => {
  it.each([
    ['a refused command', ['Team store unavailable: Connection refused'], 'Connection refused', 0],
    ['a status that says it is out', [out('Connection refused')], 'Connection refused', 0],
    ['another failure', ['The computer name is not valid.'], null, 0],
    ['the local store', [{ team: false }], null, 0],
    [
      'a status that says it is back',
      ['Team store unavailable: Connection refused', answering],
      null,
      1,
    ],
    [
      'a newer reason',
      [out('Connection refused'), 'Team store unavailable: timeout'],
      'timeout',
      0,
    ],
    [
      'two outages, each over',
      [out('a'), answering, answering, 'Team store unavailable: b', answering],
      null,
      2,
    ],
  ] as const)('after %s', (_, notices, reason, comebacks) => {
    expect(follow([...notices])).toEqual({ reason, comebacks });
  });

  // Views read again when the comebacks change: only a store that was out may do that, and an
  // unchanged outage keeps its state so that nothing draws again.
  it('keeps its state when nothing changed', () => {
    const outage = follow([out('Connection refused')]);
    expect(afterStoreStatus(outage, out('Connection refused'))).toBe(outage);
    expect(afterCommandFailure(outage, 'Team store unavailable: Connection refused')).toBe(outage);
    expect(afterCommandFailure(outage, 'The computer name is not valid.')).toBe(outage);
    expect(afterStoreStatus(fine, answering)).toBe(fine);
  });
});
