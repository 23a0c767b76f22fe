// What a result means for the session: its status, its summary, the before/after metrics and
// the improvement score of a real run.
import type {
  MetricComparison,
  RemediationResult,
  RemediationSnapshot,
  SessionStatus,
} from './remediationRecords';

function countOf(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : 0;
}

export function sessionStatusOf(result: RemediationResult): SessionStatus {
  const failed = countOf(result.failedItemCount);
  const changed = countOf(result.changedItemCount);
  if (result.status === 'preview_ready') return 'preview_ready';
  if (result.status === 'failed' || result.status === 'validation_failed') return 'failed';
  if (result.status === 'validation_indeterminate' || (failed > 0 && changed > 0)) {
    return 'partially_succeeded';
  }
  return 'succeeded';
}

export function sessionSummaryOf(result: RemediationResult): string {
  const summary = typeof result.summary === 'string' ? result.summary : '';
  if (result.mode === 'dry_run') return `${summary} No changes were made.`;
  if (result.validation.passed === true) {
    const failed = countOf(result.failedItemCount);
    if (failed > 0) {
      return `${summary} ${failed} change${failed === 1 ? '' : 's'} could not be completed.`;
    }
    return summary;
  }
  return `${summary} Validation did not confirm the expected post-fix state.`;
}

function checksOf(result: RemediationResult) {
  return Array.isArray(result.validation.checks) ? result.validation.checks : [];
}

export function beforeSnapshotOf(result: RemediationResult): RemediationSnapshot {
  return {
    capturedAt: result.startedAt,
    metrics: checksOf(result).flatMap((check) =>
      check.before === undefined || check.before === null
        ? []
        : [{ id: check.id, label: check.label, value: check.before }],
    ),
  };
}

export function afterSnapshotOf(result: RemediationResult): RemediationSnapshot {
  return {
    capturedAt: result.finishedAt,
    metrics: checksOf(result).flatMap((check) =>
      check.after === undefined || check.after === null
        ? []
        : [
            {
              id: check.id,
              label: check.label,
              value: check.after,
              validationPassed: check.passed,
            },
          ],
    ),
  };
}

function finiteNumber(value: unknown): value is number {
  return typeof value === 'number' && Number.isFinite(value);
}

export function compareMetrics(
  before: RemediationSnapshot,
  after: RemediationSnapshot,
): MetricComparison[] {
  return before.metrics.map((metric) => {
    const later = after.metrics.find((candidate) => candidate.id === metric.id);
    const delta =
      later && finiteNumber(metric.value) && finiteNumber(later.value)
        ? later.value - metric.value
        : undefined;
    const changed = later !== undefined && later.value !== metric.value;
    const improved =
      changed &&
      (later.validationPassed === true ||
        (later.validationPassed === undefined && delta !== undefined && delta > 0));
    const row: MetricComparison = {
      metricId: metric.id,
      label: metric.label,
      before: metric.value,
      changed,
      improved,
    };
    if (later) row.after = later.value;
    if (later?.validationPassed !== undefined) row.validationPassed = later.validationPassed;
    if (delta !== undefined) row.delta = delta;
    return row;
  });
}

export function metricScore(validationPassed: boolean, rows: MetricComparison[]): number {
  if (!validationPassed) return 0;
  if (rows.length === 0) return 50;
  const kept = rows.filter((row) => row.validationPassed !== false);
  if (kept.length === 0) return 50;
  const improved = kept.filter((row) => row.improved).length;
  const unchanged = kept.filter((row) => !row.changed).length;
  const score = (improved / kept.length) * 100 + (unchanged / kept.length) * 25;
  return Math.min(100, Math.max(0, Math.floor(score + 0.5)));
}
