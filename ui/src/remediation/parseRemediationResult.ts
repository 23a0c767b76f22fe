// The script's result document, checked before anything is read from it.
import type { RemediationResult } from './remediationRecords';

function nonEmptyText(value: unknown): boolean {
  return typeof value === 'string' && value !== '';
}

export function parseRemediationResult(text: string, remediationId: string): RemediationResult {
  try {
    const parsed: unknown = JSON.parse(text);
    if (typeof parsed !== 'object' || parsed === null || Array.isArray(parsed)) {
      throw new Error('Invalid remediation result payload.');
    }
    const result = parsed as Record<string, unknown>;
    if (
      result.schemaVersion !== '1.0' ||
      result.remediationId !== remediationId ||
      !nonEmptyText(result.executionId) ||
      !nonEmptyText(result.status) ||
      typeof result.validation !== 'object' ||
      result.validation === null
    ) {
      throw new Error('Invalid remediation result payload.');
    }
    return result as RemediationResult;
  } catch (error) {
    const message = error instanceof Error ? error.message : String(error);
    throw new Error(`Unable to parse remediation result: ${message}`, { cause: error });
  }
}
