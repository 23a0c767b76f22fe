import { describe, expect, it } from 'vitest';
import type { ComputerHistorySummary } from '../../model/scanHistory';
import { endpointList, shownEndpoints } from './endpointList';
import { historyEntry, historyOfScores } from './historyFixtures';

function summary(computerName: string): ComputerHistorySummary {
  return {
    computerName,
    latestScore: 80,
    latestFinishedAt: '2026-03-01T09:00:00.000Z',
    scanCount: 1,
    problemCount: 2,
  };
}
describe('endpoint list', () => {
  it('puts the current endpoint first when the store does not list it yet', () => {
    const history = [
      historyEntry('b', { healthScore: 72, problemCount: 3, finishedAt: '2026-03-05T10:00:00Z' }),
      historyEntry('a'),
    ];
    const rows = endpointList([summary('OPS-WS-2291')], 'hr-lt-0117', history);
    expect(rows).toEqual([
      {
        computerName: 'HR-LT-0117',
        latestScore: 72,
        latestFinishedAt: '2026-03-05T10:00:00Z',
        scanCount: 2,
        problemCount: 3,
      },
      summary('OPS-WS-2291'),
    ]);
  });

  it('names the added row after the endpoint when the entry carries no name', () => {
    const rows = endpointList([], 'HR-LT-0117', [historyEntry('a', { computerName: '' })]);
    expect(rows.map((row) => row.computerName)).toEqual(['HR-LT-0117']);
  });

  it.each([
    ['listed already, in another case and with blanks', [summary(' hr-lt-0117 ')], 1],
    ['without history of its own', [], 0],
  ])('adds nothing for an endpoint %s', (_, summaries, history) => {
    const rows = endpointList(summaries, 'HR-LT-0117', historyOfScores([90]).slice(0, history));
    expect(rows).toEqual(summaries);
  });

  it('shows the first 8 without a search and at most 12 matches with one', () => {
    const rows = Array.from({ length: 20 }, (_, index) => summary(`PC-${index + 10}`));
    expect(shownEndpoints(rows, '').map((row) => row.computerName)).toEqual(
      rows.slice(0, 8).map((row) => row.computerName),
    );
    expect(shownEndpoints(rows, '  pc-  ')).toHaveLength(12);
    expect(shownEndpoints(rows, 'PC-2').map((row) => row.computerName)).toEqual([
      'PC-20',
      'PC-21',
      'PC-22',
      'PC-23',
      'PC-24',
      'PC-25',
      'PC-26',
      'PC-27',
      'PC-28',
      'PC-29',
    ]);
    expect(shownEndpoints(rows, 'nowhere')).toEqual([]);
  });
});
