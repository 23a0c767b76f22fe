// Follows a remediation job of the host to its result text: joins a job already running for
// the same remediation and computer (a reloaded page), else starts one; listens to the job's
// events and polls every 300 ms, with no time-out of its own.
import type { RemediationHost } from './remediationHost';
import type { RemediationJobStatus, RemediationRequest } from './remediationRecords';

export const remediationPollMs = 300;

export async function runRemediationJob(
  host: RemediationHost,
  request: RemediationRequest,
  onStatus: (status: RemediationJobStatus) => void,
): Promise<string> {
  let jobId: string | null = null;
  const unsubscribe = host.onEvent('telvora://remediation-job', (payload) => {
    const status = payload as RemediationJobStatus | null;
    if (jobId !== null && status !== null && status.jobId === jobId) onStatus(status);
  });
  try {
    const active = await host.invoke<RemediationJobStatus | null>('find_active_remediation_job', {
      remediationId: request.remediationId,
      targetComputerName: request.target.computerName,
    });
    jobId =
      active?.jobId ??
      (await host.invoke<string>('start_remediation_job', {
        remediationId: request.remediationId,
        dryRun: request.mode === 'dry_run',
        confirmed: request.confirmed,
        targetComputerName: request.target.computerName,
      }));
    for (;;) {
      const status = await host.invoke<RemediationJobStatus>('get_remediation_job', { jobId });
      onStatus(status);
      if (status.state === 'completed') {
        return await host.invoke<string>('get_remediation_result', { jobId });
      }
      if (status.state === 'failed') {
        throw new Error(status.error || status.message || 'Telvora remediation failed.');
      }
      await host.wait(remediationPollMs);
    }
  } finally {
    unsubscribe();
  }
}
