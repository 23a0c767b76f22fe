import { describe, expect, it } from 'vitest';
import { session } from '../remediationActions/sessionFixtures';
import { putSessionFirst, recentSessions } from './recentSessions';

const stored = Array.from({ length: 20 }, (_, index) =>
  session({ sessionId: `stored-${index}`, status: 'succeeded' }),
);
const ids = (list: { sessionId: string }[]) => list.map((entry) => entry.sessionId);

describe('recent sessions', () => {
  it('puts a session finished on the page first and keeps 20', () => {
    const list = putSessionFirst(stored, session({ sessionId: 'new' }));
    expect(list).toHaveLength(20);
    expect(ids(list).slice(0, 2)).toEqual(['new', 'stored-0']);
    expect(ids(list)).not.toContain('stored-19');
  });

  it('replaces an entry with the same session id instead of listing it twice', () => {
    const again = session({ sessionId: 'stored-5', status: 'failed' });
    const list = putSessionFirst(stored, again);
    expect(list).toHaveLength(20);
    expect(list[0]).toBe(again);
    expect(ids(list).filter((id) => id === 'stored-5')).toHaveLength(1);
    expect(ids(list)).toContain('stored-19');
  });

  it('lays the page’s sessions over the store, newest first, whenever the store answers', () => {
    const first = session({ sessionId: 'first' });
    const second = session({ sessionId: 'second' });
    expect(ids(recentSessions([], [first, second]))).toEqual(['second', 'first']);
    expect(ids(recentSessions(stored.slice(0, 3), [first, second]))).toEqual([
      'second',
      'first',
      'stored-0',
      'stored-1',
      'stored-2',
    ]);
    // A session the store already returns (saved before the list was read) is listed once.
    expect(ids(recentSessions([first, ...stored.slice(0, 2)], [first]))).toEqual([
      'first',
      'stored-0',
      'stored-1',
    ]);
    expect(ids(recentSessions([...stored.slice(0, 2), ...stored], []))).toEqual(ids(stored));
  });
});
