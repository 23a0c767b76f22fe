import { describe, expect, it, vi } from 'vitest';
import type { ScanJobStatus } from '../model/scanJobStatus';
import { runScan } from './runScan';
import { isSimulatedScan } from './simulatedScans';

// The host answers the job's commands from `ended`; the engine names each result after its job.
const ended = vi.hoisted(() => new Map<string, Partial<ScanJobStatus>>());
vi.mock('../host/hostClient', () => ({
  invokeHostCommand: vi.fn(
    (name: string, args: { jobId?: string; targetComputerName?: string }) => {
      if (name === 'start_telvora_scan') return Promise.resolve(args.targetComputerName);
      if (name === 'get_telvora_scan_job') {
        return Promise.resolve({
          jobId: args.jobId,
          state: 'completed',
          ...ended.get(args.jobId ?? ''),
        });
      }
      return Promise.resolve(`payload of ${args.jobId}`);
    },
  ),
}));
vi.mock('../host/hostEvents', () => ({ onHostEvent: () => () => undefined }));
vi.mock('../engine/telvoraEngine', () => ({
  resolveScanTarget: (name: string) => Promise.resolve({ computerName: name }),
  analyzeScanPayload: (payload: string) => Promise.resolve({ scanId: `scan ${payload}` }),
}));

describe('a scan the simulator answered', () => {
  it('is marked by the ended job, and only then', async () => {
    ended.set('sim-pc', { simulated: true });
    ended.set('real-pc', { simulated: false });
    ended.set('older-host-pc', {});
    const marks = await Promise.all(
      ['sim-pc', 'real-pc', 'older-host-pc'].map(async (name) =>
        isSimulatedScan(await runScan(name)),
      ),
    );
    expect(marks).toEqual([true, false, false]);
  });
});
