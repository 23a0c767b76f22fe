import { describe, expect, it } from 'vitest';
import type { Diagnosis, Problem, RemediationPlan } from '../../model/analysisRecords';
import { evidenceTitles } from './evidenceTitles';

const plan = {
  id: 'remediation-plan.componentStore.restoreHealth',
  remediationId: 'componentStore.restoreHealth',
  availability: 'available',
  problemIds: ['problem.b', 'problem.a'],
  diagnosisIds: ['diagnosis.store', 'diagnosis.cbs'],
} as RemediationPlan;

const scan = {
  problems: [
    { id: 'problem.a', title: 'raw a' },
    { id: 'problem.other', title: 'raw other' },
    { id: 'problem.b', title: 'raw b' },
  ] as Problem[],
  diagnoses: [
    { id: 'diagnosis.cbs', title: 'raw cbs' },
    { id: 'diagnosis.store', title: 'raw store' },
    { id: 'diagnosis.unrelated', title: 'raw unrelated' },
  ] as Diagnosis[],
};

const narrative: Record<string, string> = {
  'problem.a': 'Component store damaged',
  'problem.b': 'Updates fail to install',
  'diagnosis.cbs': 'CBS reports corruption',
  'diagnosis.store': 'Component store damaged',
};

describe('evidence titles of a plan', () => {
  it('lists the narrative titles of its problems, then of its diagnoses, each once', () => {
    expect(
      evidenceTitles(
        plan,
        scan,
        (problem) => narrative[problem.id] ?? '',
        (diagnosis) => narrative[diagnosis.id] ?? '',
      ),
    ).toEqual(['Component store damaged', 'Updates fail to install', 'CBS reports corruption']);
  });

  it('has nothing to say for a plan without matching records or with malformed lists', () => {
    const bare = { ...plan, problemIds: undefined, diagnosisIds: ['diagnosis.missing'] };
    expect(
      evidenceTitles(
        bare as unknown as RemediationPlan,
        scan,
        () => 'x',
        () => 'y',
      ),
    ).toEqual([]);
  });
});
