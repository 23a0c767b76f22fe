// A request is checked against the plan of the current analysis before anything reaches the
// host; the first failing test gives the message.
import type { RemediationPlan } from '../model/analysisRecords';
import type { RemediationRequest } from './remediationRecords';

export function validateRemediationRequest(
  plan: RemediationPlan,
  request: RemediationRequest,
): void {
  if (request.remediationId.trim() === '') {
    throw new Error('A remediation identifier is required.');
  }
  if (plan.remediationId !== request.remediationId) {
    throw new Error('The remediation request does not match the selected plan.');
  }
  if (plan.availability !== 'available' || !plan.definition) {
    throw new Error(
      plan.reasonUnavailable ?? 'This remediation is not executable in the current build.',
    );
  }
  if (request.mode === 'dry_run' && plan.definition.supportsDryRun !== true) {
    throw new Error('This remediation does not support dry-run mode.');
  }
  if (request.mode === 'execute' && !request.confirmed) {
    throw new Error('Execution requires explicit user confirmation.');
  }
  if (request.target.type !== 'local') {
    throw new Error('Remote remediation execution is not enabled yet.');
  }
}
