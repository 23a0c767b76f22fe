import { describe, expect, it } from 'vitest';
import type { Problem, ScanComparison } from '../../model/analysisRecords';
import { beforeAfter } from './beforeAfter';

function comparison(
  previous: number,
  current: number,
  resolved: string[] = [],
  added: string[] = [],
): ScanComparison {
  const problems = (ids: string[]) => ids.map((id) => ({ id, title: id }) as Problem);
  return {
    schemaVersion: '1.0',
    previousHealthScore: previous,
    currentHealthScore: current,
    healthScoreDelta: current - previous,
    problems: { resolved: problems(resolved), remaining: [], added: problems(added) },
    diagnoses: { resolved: [], remaining: [], added: [] },
    // The engine's own verdict weighs resolved problems; the card goes by the score.
    outcome: resolved.length > 0 ? 'improved' : 'unchanged',
  };
}

describe('beforeAfter', () => {
  it.each([
    [62, 80, 'improved', '+18'],
    [80, 78, 'regressed', '-2'],
    [90, 90, 'unchanged', '0'],
  ])('%i → %i reads %s with a change of %s', (previous, current, outcome, deltaText) => {
    expect(beforeAfter(comparison(previous, current))).toMatchObject({ outcome, deltaText });
  });

  it('a delta of 0 with resolved problems is no material change, and lists them', () => {
    const card = beforeAfter(comparison(97, 97, ['problem.disk']));
    expect(card.outcome).toBe('unchanged');
    expect(card.showsProblemLists).toBe(true);
    expect(card.resolvedProblems.map((problem) => problem.id)).toEqual(['problem.disk']);
    expect(card.newProblems).toEqual([]);
  });

  it('shows no lists when no problem came or went', () => {
    expect(beforeAfter(comparison(70, 75)).showsProblemLists).toBe(false);
    expect(beforeAfter(comparison(75, 70, [], ['problem.new'])).showsProblemLists).toBe(true);
  });

  it('keeps the bars inside the card', () => {
    const card = beforeAfter(comparison(-5, 120));
    expect([card.beforeWidth, card.afterWidth]).toEqual([0, 100]);
  });
});
