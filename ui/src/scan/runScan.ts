// The scan entry: a scan job on the host for the typed computer, followed to its end through
// polling and the job events, then analysed by the engine.
import { analyzeScanPayload, resolveScanTarget } from '../engine/telvoraEngine';
import { invokeHostCommand } from '../host/hostClient';
import { onHostEvent } from '../host/hostEvents';
import type { AnalysisResult } from '../model/analysisRecords';
import type { ScanJobStatus } from '../model/scanJobStatus';
import { markSimulatedScan } from './simulatedScans';

export const scanPollIntervalMs = 300;
export const scanFailedMessage = 'Telvora scan failed.';

export type ScanProgressObserver = (status: ScanJobStatus) => void;

function isFinished(status: ScanJobStatus): boolean {
  return status.state === 'completed' || status.state === 'failed';
}

export function followScanJob(
  jobId: string,
  observe?: ScanProgressObserver,
): Promise<ScanJobStatus> {
  return new Promise((resolve, reject) => {
    let settled = false;
    let timer: ReturnType<typeof setTimeout> | null = null;
    const finish = (status: ScanJobStatus) => {
      if (settled) return;
      settled = true;
      if (timer !== null) clearTimeout(timer);
      stopListening();
      resolve(status);
    };
    const see = (status: ScanJobStatus) => {
      if (settled || status.jobId !== jobId) return;
      observe?.(status);
      if (isFinished(status)) finish(status);
    };
    const stopListening = onHostEvent('telvora://scan-job', (payload) =>
      see(payload as ScanJobStatus),
    );
    const poll = async () => {
      timer = null;
      try {
        see(await invokeHostCommand<ScanJobStatus>('get_telvora_scan_job', { jobId }));
      } catch (error) {
        if (settled) return;
        settled = true;
        stopListening();
        reject(error instanceof Error ? error : new Error(String(error)));
        return;
      }
      if (!settled) timer = setTimeout(poll, scanPollIntervalMs);
    };
    void poll();
  });
}

export async function runScan(
  typedName: string,
  observe?: ScanProgressObserver,
): Promise<AnalysisResult> {
  const target = await resolveScanTarget(typedName);
  const jobId = await invokeHostCommand<string>('start_telvora_scan', {
    targetComputerName: target.computerName,
  });
  const final = await followScanJob(jobId, observe);
  if (final.state === 'failed') throw new Error(final.error || scanFailedMessage);
  const payloadText = await invokeHostCommand<string>('get_telvora_scan_result', { jobId });
  const result = await analyzeScanPayload(payloadText, typedName);
  if (final.simulated === true) markSimulatedScan(result.scanId);
  return result;
}
