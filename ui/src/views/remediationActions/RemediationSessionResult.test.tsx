import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import { LanguageProvider } from '../../i18n/LanguageProvider';
import type { Locale } from '../../i18n/locales';
import type { Problem, ScanComparison } from '../../model/analysisRecords';
import type { RemediationResult, RemediationSession } from '../../remediation/remediationRecords';
import { RemediationSessionResult } from './RemediationSessionResult';
import { session } from './sessionFixtures';

function markup(entry: RemediationSession, locale: Locale = 'en'): string {
  return renderToStaticMarkup(
    <LanguageProvider initialLocale={locale}>
      <RemediationSessionResult
        session={entry}
        problemTitle={(problem) => `title of ${problem.id}`}
      />
    </LanguageProvider>,
  );
}

function shown(entry: RemediationSession, locale: Locale = 'en'): string {
  return markup(entry, locale)
    .replace(/<[^>]+>/g, ' ')
    .replace(/&#x27;/g, "'")
    .replace(/\s+/g, ' ');
}

const checks = [
  {
    id: 'state',
    label: 'Component store state',
    before: 'repairable',
    after: 'healthy',
    passed: true,
  },
  {
    id: 'free',
    label: 'Free space',
    before: 2_000_000,
    after: 9_000_000,
    passed: true,
    message: 'Reclaimed.',
  },
];

function execution(fields: Partial<RemediationResult> = {}): RemediationResult {
  return {
    schemaVersion: '1.0',
    remediationId: 'componentStore.restoreHealth',
    executionId: 'exec-1',
    status: 'succeeded',
    mode: 'execute',
    startedAt: '2026-03-05T10:00:00.000Z',
    finishedAt: '2026-03-05T10:03:07.000Z',
    summary: 'DISM RestoreHealth repaired the component store.',
    changedItemCount: 3,
    failedItemCount: 0,
    reclaimedBytes: 0,
    durationMs: 187_000,
    validation: { passed: true, checks },
    ...fields,
  };
}

const comparison = {
  schemaVersion: '1.0',
  previousHealthScore: 62,
  currentHealthScore: 71,
  healthScoreDelta: 9,
  problems: {
    resolved: [{ id: 'problem.store' } as Problem],
    remaining: [],
    added: [{ id: 'problem.new' } as Problem],
  },
  diagnoses: { resolved: [{}, {}], remaining: [], added: [] },
  outcome: 'improved',
} as unknown as ScanComparison;

const finishedRun = session({
  status: 'succeeded',
  phase: 'completed',
  execution: execution(),
  validation: execution().validation,
  improvementScore: 9,
  summary: 'DISM RestoreHealth repaired the component store. Health improved.',
  comparison: [
    {
      metricId: 'state',
      label: 'Component store state',
      before: 'repairable',
      after: 'healthy',
      changed: true,
      improved: true,
      validationPassed: true,
    },
    {
      metricId: 'free',
      label: 'Free space',
      before: 2_000_000,
      after: 9_000_000,
      changed: true,
      improved: false,
      validationPassed: false,
    },
  ],
  scanComparison: comparison,
});

describe('session result', () => {
  it('shows a validated real run with its proof', () => {
    const text = shown(finishedRun);
    expect(text).toContain('Remediation succeeded');
    expect(text).toContain('Telvora confirmed the expected post-fix state.');
    expect(text).toContain('Improvement +9');
    expect(text).toContain('Items changed 3');
    expect(text).toContain('Duration 3.1 min');
    expect(text).toContain('Validation confirmed 2/2');
    expect(text).toContain('Free space Reclaimed. Passed');
    expect(text).toContain('Improvement confirmed');
    expect(text).toMatch(/Before 62 → After 71 Health score change: \+9 points/);
    expect(text).toContain(
      'Problems resolved 1 Problems remaining 0 New problems 1 Diagnoses resolved 2',
    );
    expect(text).toContain('✓ title of problem.store');
    expect(text).toContain('• title of problem.new');
    // Sizes above a mebibyte, and the local metrics stay folded when a scan proves the result.
    expect(text).toContain('! Free space 1.9 MB → 8.6 MB');
    expect(text).toContain('✓ Component store state repairable → healthy');
    expect(markup(finishedRun)).not.toMatch(/<details[^>]*open/);
    expect(text).not.toContain('Preview only');
  });

  it('shows a preview without improvement figure or validation box', () => {
    const preview = session({
      mode: 'dry_run',
      status: 'preview_ready',
      phase: 'completed',
      execution: execution({ mode: 'dry_run', status: 'preview_ready', changedItemCount: 0 }),
      validation: execution().validation,
      comparison: finishedRun.comparison,
      summary: 'DISM RestoreHealth will repair the component store. No changes were made.',
    });
    const text = shown(preview);
    expect(text).toContain('Preview ready');
    expect(text).toContain('Preview only — no change was made to the endpoint.');
    expect(text).not.toContain('Improvement');
    expect(text).not.toContain('Validation confirmed');
    expect(text).not.toContain('Validation to review');
    expect(markup(preview)).not.toMatch(/<details[^>]*open/);
  });

  it('opens the local metrics of a real run whose validation scan failed', () => {
    const rescanFailed = {
      ...finishedRun,
      scanComparison: undefined,
      rescanError: 'Telvora scan failed.',
    };
    const html = markup(rescanFailed);
    expect(html).toMatch(/<details[^>]*open[^>]*><summary>Local metrics/);
    const text = shown(rescanFailed);
    expect(text).toContain('Remediation applied — validation to review');
    expect(text).toContain(
      'The post-remediation validation scan could not complete: Telvora scan failed.',
    );
  });

  it('shows a run that failed before any result in French, without figures', () => {
    const failed = session({
      status: 'failed',
      phase: 'failed',
      finishedAt: '2026-03-05T10:00:02.000Z',
      summary: 'Remote remediation execution is not enabled yet.',
    });
    const text = shown(failed, 'fr');
    expect(text).toContain('Échec de la remédiation');
    expect(text).toContain('Telvora n’a pas confirmé l’état attendu après correction.');
    expect(text).toContain('Remote remediation execution is not enabled yet.');
    expect(text).not.toContain('Éléments modifiés');
  });

  it('never writes a missing or malformed stored value as such', () => {
    const damaged = session({
      status: 'partially_succeeded',
      phase: 'completed',
      execution: execution({
        changedItemCount: '3' as unknown as number,
        failedItemCount: undefined as unknown as number,
        reclaimedBytes: null as unknown as number,
        durationMs: undefined,
      }),
      finishedAt: 'later',
      validation: { passed: false, checks: [{ passed: false } as never, null as never] },
      comparison: [{ metricId: 'x', before: { nested: true } } as never],
      improvementScore: Number.NaN,
      scanComparison: { healthScoreDelta: Number.NaN } as unknown as ScanComparison,
    });
    const text = shown(damaged);
    expect(text).not.toMatch(/undefined|NaN|null|\[object Object\]/);
    expect(text).toContain('Validation to review 0/2');
    expect(text).toContain('Improvement 0');
  });
});
