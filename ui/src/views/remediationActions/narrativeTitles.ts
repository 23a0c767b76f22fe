// Narrative titles (the engine's, in the display language) of the records a remediation view
// names. Records read back from the session store are only partly checked, so one the engine
// cannot read falls back to its own title.
import { diagnosisDisplayText, problemDisplayText } from '../../engine/telvoraEngine';
import type { Locale } from '../../i18n/locales';
import type { Diagnosis, Problem } from '../../model/analysisRecords';

function ownTitle(record: { title?: unknown } | null | undefined): string {
  const title = record?.title;
  return typeof title === 'string' && title.trim() !== '' ? title : '—';
}

function narrativeOr(read: () => { title?: unknown }, record: { title?: unknown }): string {
  try {
    const title = read().title;
    if (typeof title === 'string' && title.trim() !== '') return title;
  } catch {
    // Falls through to the record's own title.
  }
  return ownTitle(record);
}

export function narrativeProblemTitle(problem: Problem, locale: Locale): string {
  return narrativeOr(() => problemDisplayText(problem, locale), problem);
}

export function narrativeDiagnosisTitle(diagnosis: Diagnosis, locale: Locale): string {
  return narrativeOr(() => diagnosisDisplayText(diagnosis, locale), diagnosis);
}
