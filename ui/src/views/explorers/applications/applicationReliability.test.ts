import { describe, expect, it } from 'vitest';
import type { AnalysisResult, Diagnosis, Problem, Signal } from '../../../model/analysisRecords';
import {
  destinationOf,
  readApplicationReliability,
  repeatedCrashDiagnosisId,
  type FailingApplication,
} from './applicationReliability';

function reliabilitySignal(rawData: unknown, status = 'warning'): Signal {
  return { id: 'applications.reliability', source: 'applications', name: 'x', status, rawData };
}

function scanWith(signals: Signal[], diagnoses: Diagnosis[] = []) {
  return { signals, diagnoses } as Pick<AnalysisResult, 'signals' | 'diagnoses'>;
}

const diagnosis = {
  id: repeatedCrashDiagnosisId,
  title: 'OUTLOOK.EXE is repeatedly crashing or hanging',
  status: 'problem',
  severity: 'medium',
  confidence: 90,
  summary: '3 crash(es) were detected during the last 7 days.',
  relatedSignalIds: ['applications.reliability'],
  evidence: [
    { signalId: 'applications.reliability', label: 'Repeated failures', value: 3 },
    { signalId: 'applications.reliability', label: 'Affected application', value: 'OUTLOOK.EXE' },
  ],
} as Diagnosis;

function problemWith(rootCauseId: string, relatedIds: string[] = []): Problem {
  return {
    id: `problem.${rootCauseId}`,
    rootCause: { id: rootCauseId },
    relatedDiagnoses: relatedIds.map((id) => ({ diagnosis: { id } })),
  } as unknown as Problem;
}

describe('application reliability reading', () => {
  it.each([
    ['no signal', []],
    ['status unknown', [reliabilitySignal({ crashCount: 3 }, 'unknown')]],
    ['no raw data', [reliabilitySignal(undefined)]],
    ['raw data that is no object', [reliabilitySignal([1, 2])]],
  ])('is unavailable with %s', (_case, signals) => {
    expect(readApplicationReliability(scanWith(signals))).toEqual({ available: false });
  });

  it('is stable with two applications failing once each, and lists both', () => {
    const reading = readApplicationReliability(
      scanWith([
        reliabilitySignal({
          crashCount: 1,
          hangCount: 1,
          applications: [
            { applicationName: 'OUTLOOK.EXE', failureCount: 1, crashCount: 1 },
            { applicationName: 'quiet.exe' },
            'not an application',
            { applicationName: 'Teams.exe', failureCount: 1, hangCount: 1 },
          ],
        }),
      ]),
    );
    if (!reading.available) throw new Error('expected a reading');
    expect(reading.recurringFailures).toBe(false);
    expect(reading.failing.map((application) => application.name)).toEqual([
      'OUTLOOK.EXE',
      'Teams.exe',
    ]);
    expect(reading).toMatchObject({
      windowDays: 7,
      crashCount: 1,
      hangCount: 1,
      affectedApplicationCount: 0,
      repeatedApplicationCount: 0,
      diagnosis: null,
    });
  });

  it('asks for review when an application failed twice, and keeps its incidents', () => {
    const reading = readApplicationReliability(
      scanWith(
        [
          reliabilitySignal({
            observationWindowDays: 14,
            applications: [
              {
                applicationName: '  ',
                failureCount: 2,
                recentEvents: [
                  { kind: 'crash', provider: 'Application Error', eventId: 1000 },
                  { kind: 'update' },
                  { kind: 'hang', eventId: 'x' },
                ],
              },
            ],
          }),
        ],
        [diagnosis],
      ),
    );
    if (!reading.available) throw new Error('expected a reading');
    expect(reading.recurringFailures).toBe(true);
    expect(reading.windowDays).toBe(14);
    expect(reading.diagnosis).toBe(diagnosis);
    const [application] = reading.failing;
    expect(application?.name).toBeNull();
    expect(application?.incidents.map((incident) => [incident.kind, incident.eventId])).toEqual([
      ['crash', 1000],
      ['hang', null],
    ]);
  });
});

describe('where a failing application leads', () => {
  const outlook = { name: 'outlook.exe' } as FailingApplication;

  it('opens the problem of the diagnosis that names the application', () => {
    expect(destinationOf(outlook, diagnosis, [problemWith(diagnosis.id)], true)).toEqual({
      kind: 'problem',
      problemId: `problem.${diagnosis.id}`,
    });
    const related = problemWith('diagnosis.other', [diagnosis.id]);
    expect(destinationOf(outlook, diagnosis, [related], true)).toEqual({
      kind: 'problem',
      problemId: related.id,
    });
  });

  it.each([
    ['no problem holds the diagnosis', outlook, [problemWith('diagnosis.other')], true],
    ['another application', { name: 'Teams.exe' }, [problemWith(diagnosis.id)], true],
    ['an unnamed application', { name: null }, [problemWith(diagnosis.id)], true],
    ['no way to select a problem', outlook, [problemWith(diagnosis.id)], false],
  ])('opens the incident panel for %s', (_case, application, problems, canSelect) => {
    expect(
      destinationOf(application as FailingApplication, diagnosis, problems, canSelect),
    ).toEqual({ kind: 'incident' });
  });
});
