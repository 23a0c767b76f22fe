import { describe, expect, it } from 'vitest';
import type { RemediationDefinition, RemediationPlan } from '../../model/analysisRecords';
import { presentSession } from '../../remediation/sessionPresentation';
import { session } from '../remediationActions/sessionFixtures';
import { availabilityKey, guidedDescription } from './planWords';
import { sessionHealthDelta, statusBadge } from './sessionRowWords';

describe('guided rows', () => {
  it.each([
    ['planned', 'operations.planned'],
    ['manual_only', 'operations.manual'],
    ['unsupported', 'operations.unsupported'],
    ['retired', 'operations.unsupported'],
  ])('badge of %s is %s', (availability, key) => {
    expect(availabilityKey(availability)).toBe(key);
  });

  const plan = {
    reasonUnavailable: 'No remediation definition is registered for this identifier.',
  };
  const described = { description: 'Renews DHCP configuration.' } as RemediationDefinition;
  it.each([
    ['the definition', plan, described, { text: 'Renews DHCP configuration.' }],
    ['the reason', plan, undefined, { text: plan.reasonUnavailable }],
    [
      'the reason over a blank description',
      plan,
      { description: ' ' },
      { text: plan.reasonUnavailable },
    ],
    ['the general sentence', {}, undefined, { key: 'operations.unavailableDescription' }],
  ])('explains with %s', (_what, fields, definition, expected) => {
    expect(
      guidedDescription(fields as RemediationPlan, definition as RemediationDefinition | undefined),
    ).toEqual(expected);
  });
});

describe('session rows', () => {
  it.each([
    [session({ status: 'preview_ready', mode: 'dry_run' }), 'operations.previewReady', 'info'],
    [session({ status: 'running' }), 'operations.running', 'info'],
    [session({ status: 'failed' }), 'operations.failed', 'critical'],
    [session({ status: 'partially_succeeded' }), 'operations.validationAttention', 'warning'],
    [
      session({ status: 'succeeded', rescanError: 'Telvora scan failed.' }),
      'operations.validationAttention',
      'warning',
    ],
    [session({ status: 'succeeded' }), 'operations.success', 'healthy'],
  ])('badge %#', (entry, key, tone) => {
    expect(statusBadge(presentSession(entry))).toEqual({ key, tone });
  });

  it('shows a health change only for a session compared with a validation scan', () => {
    const compared = (healthScoreDelta: unknown) =>
      session({
        status: 'succeeded',
        scanComparison: { healthScoreDelta } as never,
      });
    expect(sessionHealthDelta(compared(4))).toBe(4);
    expect(sessionHealthDelta(compared(0))).toBe(0);
    expect(sessionHealthDelta(compared('4'))).toBeUndefined();
    expect(sessionHealthDelta(session({ status: 'succeeded' }))).toBeUndefined();
  });
});
