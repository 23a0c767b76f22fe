// The signal a deep scan returns: asked of the host for the scan's computer, parsed and checked.
// Every failure on this road, the host's own included, reads as the scan's failure wrapper.
import type { Signal } from '../../model/analysisRecords';
import type { DeepScanDefinition } from './deepScanDefinitions';

export type HostCommand = (name: string, args: Record<string, unknown>) => Promise<unknown>;

function messageOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

export function checkedDeepScanSignal(definition: DeepScanDefinition, returned: unknown): Signal {
  const parsed: unknown = typeof returned === 'string' ? JSON.parse(returned) : returned;
  if (
    typeof parsed !== 'object' ||
    parsed === null ||
    Array.isArray(parsed) ||
    !('id' in parsed) ||
    parsed.id !== definition.signalId ||
    !('collectedAt' in parsed) ||
    typeof parsed.collectedAt !== 'string' ||
    parsed.collectedAt.trim() === ''
  ) {
    throw new Error(definition.invalidResult);
  }
  // The engine reads the rest of the signal as collected.
  return parsed as Signal;
}

export async function fetchDeepScanSignal(
  definition: DeepScanDefinition,
  targetComputerName: string,
  invoke: HostCommand,
): Promise<Signal> {
  try {
    const returned = await invoke(definition.command, { targetComputerName });
    return checkedDeepScanSignal(definition, returned);
  } catch (error) {
    throw new Error(definition.failureWrapper.replace('{message}', messageOf(error)), {
      cause: error,
    });
  }
}
