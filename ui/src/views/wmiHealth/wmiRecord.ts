// Everything the WMI health analyzer shows, from the scan's `wmi.health` signal and the WMI
// diagnoses. Missing objects read as empty and missing lists as empty.
import type { Diagnosis, Signal } from '../../model/analysisRecords';
import {
  booleanOf,
  firstSignal,
  numberOf,
  recordOf,
  recordsOf,
  textOf,
  type RawRecord,
} from '../investigations/rawReading';
import { bySeverityRank } from '../investigations/severityOrder';

export interface WmiNamespace {
  namespace: string | null;
  accessible: boolean | null;
  latencyMs: number | null;
  error: string | null;
}

// An activity error as collected; every field is text (ids and process ids included) or null.
export interface WmiErrorEvent {
  id: string | null;
  timeCreated: string | null;
  operation: string | null;
  message: string | null;
  clientMachine: string | null;
  user: string | null;
  clientProcessId: string | null;
  namespace: string | null;
  resultCode: string | null;
  query: string | null;
}

export interface WmiRecord {
  status: unknown;
  service: {
    state: string | null;
    startMode: string | null;
    running: boolean | null;
    disabled: boolean | null;
  };
  repository: { state: string | null };
  cimv2Query: { success: boolean | null; latencyMs: number | null };
  namespaces: WmiNamespace[];
  recentErrors: WmiErrorEvent[];
  recentErrorCount: number;
  diagnoses: Diagnosis[];
}

function errorEvent(raw: RawRecord): WmiErrorEvent {
  return {
    id: textOf(raw.id),
    timeCreated: textOf(raw.timeCreated),
    operation: textOf(raw.operation),
    message: textOf(raw.message),
    clientMachine: textOf(raw.clientMachine),
    user: textOf(raw.user),
    clientProcessId: textOf(raw.clientProcessId),
    namespace: textOf(raw.namespace),
    resultCode: textOf(raw.resultCode),
    query: textOf(raw.query),
  };
}

// No record without the signal: the view then says the scan has no WMI information.
export function wmiRecord(
  signals: readonly Signal[],
  diagnoses: readonly Diagnosis[],
): WmiRecord | null {
  const signal = firstSignal(signals, 'wmi.health');
  if (!signal) return null;
  const raw = recordOf(signal.rawData);
  const service = recordOf(raw.service);
  const query = recordOf(raw.cimv2Query);
  const recentErrors = recordsOf(raw.recentErrors).map(errorEvent);
  return {
    status: signal.status,
    service: {
      state: textOf(service.state),
      startMode: textOf(service.startMode),
      running: booleanOf(service.running),
      disabled: booleanOf(service.disabled),
    },
    repository: { state: textOf(recordOf(raw.repository).state) },
    cimv2Query: { success: booleanOf(query.success), latencyMs: numberOf(query.latencyMs) },
    namespaces: recordsOf(raw.namespaces).map((entry) => ({
      namespace: textOf(entry.namespace),
      accessible: booleanOf(entry.accessible),
      latencyMs: numberOf(entry.latencyMs),
      error: textOf(entry.error),
    })),
    recentErrors,
    recentErrorCount: numberOf(raw.recentErrorCount) ?? recentErrors.length,
    diagnoses: bySeverityRank(
      diagnoses.filter(
        (diagnosis) =>
          typeof diagnosis.id === 'string' && diagnosis.id.startsWith('diagnosis.wmi.'),
      ),
    ),
  };
}
