import { describe, expect, it } from 'vitest';
import type { Problem, RemediationPlan } from '../../model/analysisRecords';
import { problemHasAvailableFix } from './availableFixes';
import { overviewCounters } from './overviewCounters';
import { diagnosis } from './overviewFixtures';

const problems = (['critical', 'high', 'medium', 'low', 'none'] as const).map(
  (severity) => ({ id: `problem.${severity}`, severity }) as Problem,
);
const plans = [
  { id: 'p1', availability: 'available', problemIds: ['problem.high'] },
  { id: 'p2', availability: 'planned', problemIds: ['problem.critical'] },
  { id: 'p3', availability: 'available', problemIds: [] },
  { id: 'p4', availability: 'manual_only', problemIds: ['problem.medium'] },
] as unknown as RemediationPlan[];

describe('overviewCounters', () => {
  it('counts serious problems, unexplained findings and runnable fixes', () => {
    expect(
      overviewCounters({
        problems,
        ungroupedDiagnoses: [diagnosis('a'), diagnosis('b')],
        remediationPlans: plans,
      }),
    ).toEqual({ priorityProblems: 2, otherFindings: 2, fixesAvailable: 2 });
  });

  it('is all zeros for a clean scan', () => {
    expect(
      overviewCounters({ problems: [], ungroupedDiagnoses: [], remediationPlans: [] }),
    ).toEqual({ priorityProblems: 0, otherFindings: 0, fixesAvailable: 0 });
  });
});

describe('problemHasAvailableFix', () => {
  it.each([
    ['problem.high', true],
    // A plan for the problem that cannot run is no fix.
    ['problem.critical', false],
    ['problem.medium', false],
    ['problem.low', false],
  ])('%s: %s', (problemId, expected) => {
    expect(problemHasAvailableFix(problemId, plans)).toBe(expected);
  });
});
