// The dictionary key of a remediation's risk. The cards read an unknown risk as medium; the
// confirmation dialog, where the user commits to the change, reads it as high.

export function cardRiskKey(risk: unknown): string {
  if (risk === 'low') return 'operations.lowRisk';
  if (risk === 'high') return 'operations.highRisk';
  return 'operations.mediumRisk';
}

export function dialogRiskKey(risk: unknown): string {
  if (risk === 'low') return 'operations.lowRisk';
  if (risk === 'medium') return 'operations.mediumRisk';
  return 'operations.highRisk';
}
