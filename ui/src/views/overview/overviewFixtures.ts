// Small records for the overview's derivation tests: only the fields the derivations read.
import type { Diagnosis, Signal } from '../../model/analysisRecords';

export function signal(id: string, source: string, status: string): Signal {
  return { id, source, name: id, status };
}

export function diagnosis(id: string, fields: Partial<Diagnosis> = {}): Diagnosis {
  return {
    id,
    title: id,
    status: 'attention',
    severity: 'medium',
    confidence: 80,
    summary: '',
    relatedSignalIds: [],
    ...fields,
  };
}
