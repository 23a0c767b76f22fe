import { describe, expect, it } from 'vitest';
import { cardRiskKey, dialogRiskKey } from './riskLabels';

describe('risk labels', () => {
  it.each([
    ['low', 'operations.lowRisk', 'operations.lowRisk'],
    ['medium', 'operations.mediumRisk', 'operations.mediumRisk'],
    ['high', 'operations.highRisk', 'operations.highRisk'],
    ['critical', 'operations.mediumRisk', 'operations.highRisk'],
    ['', 'operations.mediumRisk', 'operations.highRisk'],
    [undefined, 'operations.mediumRisk', 'operations.highRisk'],
  ])('%s reads %s on cards and %s in the dialog', (risk, card, dialog) => {
    expect(cardRiskKey(risk)).toBe(card);
    expect(dialogRiskKey(risk)).toBe(dialog);
  });
});
