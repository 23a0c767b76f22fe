// "Scan several computers": the names typed or pasted, how many are scanned at once, and then
// the scan followed computer by computer until it ends or is stopped.
import { useId, useMemo, useState } from 'react';
import type { FleetScanStart, FleetScanStatus, FleetScanTarget } from '../../host/fleetClient';
import { useLanguage } from '../../i18n/LanguageProvider';
import { SimulatedMark } from '../../shell/SimulatedMark';
import { VirtualRows } from '../lists/VirtualRows';
import { scanDurationText } from '../operationsFrame/operationsFigures';
import { OperationsSection } from '../operationsFrame/OperationsSection';
import { scoreShown } from './fleetFigures';
import { fleetScanTargets, parallelCount, parallelRange } from './fleetScanTargets';
import { isFleetScanOver, useFleetScan } from './useFleetScan';

const finishedStates: ReadonlySet<FleetScanTarget['state']> = new Set([
  'completed',
  'unavailable',
  'failed',
  'stopped',
]);

// The names stay typed while the technician opens a computer and comes back.
let typedNames = '';

export function FleetScanPanel({ onComputersDone }: { onComputersDone: () => void }) {
  const { text } = useLanguage();
  const namesId = useId();
  const namesHintId = useId();
  const parallelId = useId();
  const [names, setNames] = useState(() => typedNames);
  const [parallel, setParallel] = useState(String(parallelRange.default));
  const { follow, start, stop } = useFleetScan(onComputersDone);
  const targets = useMemo(() => fleetScanTargets(names), [names]);
  const running = follow.start !== null && !isFleetScanOver(follow.status);
  const stopping = follow.status?.state === 'stopping';

  return (
    <OperationsSection
      title={text('fleet.scanTitle')}
      subtitle={text('fleet.scanSubtitle')}
      className="fleet-scan"
    >
      <form
        className="fleet-scan-form"
        onSubmit={(event) => {
          event.preventDefault();
          if (!running && targets.names.length > 0) {
            void start(targets.names, parallelCount(parallel));
          }
        }}
      >
        <label htmlFor={namesId} className="fleet-field-label">
          {text('fleet.namesLabel')}
        </label>
        <textarea
          id={namesId}
          className="fleet-names"
          rows={5}
          spellCheck={false}
          autoCapitalize="off"
          autoCorrect="off"
          aria-describedby={namesHintId}
          value={names}
          onChange={(event) => {
            typedNames = event.target.value;
            setNames(typedNames);
          }}
        />
        <p id={namesHintId} className="fleet-muted fleet-hint">
          {text('fleet.namesHint')}
        </p>
        <p className={targets.overLimit ? 'fleet-count ops-text-warning' : 'fleet-count'}>
          {text('fleet.namesCount', { count: targets.names.length })}
          {targets.duplicates > 0 &&
            ` · ${text('fleet.repeatedNames', { count: targets.duplicates })}`}
        </p>
        <div className="fleet-scan-actions">
          <label htmlFor={parallelId} className="fleet-field-label">
            {text('fleet.parallelLabel')}
          </label>
          <input
            id={parallelId}
            className="fleet-parallel"
            type="number"
            inputMode="numeric"
            min={parallelRange.min}
            max={parallelRange.max}
            step={1}
            value={parallel}
            onChange={(event) => setParallel(event.target.value)}
          />
          <button
            type="submit"
            className="primary-button"
            disabled={running || follow.starting || targets.names.length === 0}
          >
            {follow.starting ? text('fleet.starting') : text('fleet.start')}
          </button>
          {running && (
            <button
              type="button"
              className="secondary-button"
              disabled={stopping}
              onClick={() => void stop()}
            >
              {text('fleet.stop')}
            </button>
          )}
        </div>
      </form>
      {follow.error && (
        <p className="fleet-error" role="alert">
          {follow.error}
        </p>
      )}
      {follow.start && <StartAnswer start={follow.start} />}
      {follow.status && <ScanProgressList status={follow.status} />}
    </OperationsSection>
  );
}

function StartAnswer({ start }: { start: FleetScanStart }) {
  const { text } = useLanguage();
  if (start.refused.length === 0 && start.duplicates === 0) return null;
  return (
    <div className="fleet-start-answer">
      {start.duplicates > 0 && (
        <p className="fleet-muted">{text('fleet.hostDuplicates', { count: start.duplicates })}</p>
      )}
      {start.refused.length > 0 && (
        <>
          <h3 className="fleet-subheading">
            {text('fleet.refusedNames', { count: start.refused.length })}
          </h3>
          <ul className="fleet-refused">
            {start.refused.map((refused, index) => (
              // The host may refuse the same odd text twice; the position tells them apart.
              <li key={`${index}-${refused.name}`}>
                <span className="fleet-refused-name">{refused.name}</span>
                <span className="fleet-refused-reason">{refused.reason}</span>
              </li>
            ))}
          </ul>
        </>
      )}
    </div>
  );
}

function ScanProgressList({ status }: { status: FleetScanStatus }) {
  const { text } = useLanguage();
  const runningTargets = status.targets.filter((target) => target.state === 'running');
  const waiting = status.targets.filter((target) => target.state === 'waiting').length;
  const finished = status.targets.filter((target) => finishedStates.has(target.state));
  return (
    <div className="fleet-progress" data-state={status.state}>
      <div className="fleet-progress-head">
        <p className="fleet-progress-figures" role="status">
          {text('fleet.progress', { done: status.done, count: status.total })}
          {' · '}
          {text(`fleet.state.${status.state}`)}
        </p>
        <progress
          className="fleet-progress-bar"
          max={Math.max(1, status.total)}
          value={status.done}
          aria-label={text('fleet.progressLabel')}
        />
      </div>
      {runningTargets.length > 0 && (
        <ul className="fleet-running" aria-label={text('fleet.runningLabel')}>
          {runningTargets.map((target) => (
            <li key={target.name} data-target={target.name}>
              <span className="fleet-target-name">{target.name}</span>
              <span className="fleet-muted">
                {target.collectorIndex !== undefined && target.collectorTotal !== undefined
                  ? text('fleet.collector', {
                      index: target.collectorIndex,
                      total: target.collectorTotal,
                    })
                  : text('fleet.targetStarting')}
              </span>
              <span className="fleet-muted">{scanDurationText(target.elapsedMs)}</span>
            </li>
          ))}
        </ul>
      )}
      {waiting > 0 && <p className="fleet-muted">{text('fleet.waiting', { count: waiting })}</p>}
      {finished.length > 0 && (
        <VirtualRows
          rows={finished}
          rowKey={(target) => target.name}
          renderRow={(target) => <FinishedTarget target={target} />}
          estimatedRowHeight={40}
          className="fleet-finished"
          label={text('fleet.finishedLabel')}
          viewportHeight={360}
        />
      )}
    </div>
  );
}

function FinishedTarget({ target }: { target: FleetScanTarget }) {
  const { text } = useLanguage();
  const usable = target.state === 'completed';
  const shown = scoreShown(usable, target.healthScore, target.band);
  return (
    <div className="fleet-finished-row" data-target={target.name} data-state={target.state}>
      <span className="fleet-target-name">{target.computerName || target.name}</span>
      {usable ? (
        <span>
          <span className={`history-score-badge fleet-badge-${shown.tone}`}>{shown.score}</span>{' '}
          <span className="fleet-band">{text(shown.bandKey)}</span>
        </span>
      ) : (
        <span className={target.state === 'stopped' ? 'fleet-muted' : 'ops-text-critical'}>
          {/* A stopped computer's reason only says again that the scan was stopped. */}
          {target.error && target.state !== 'stopped'
            ? text('fleet.withReason', {
                state: text(`fleet.targetState.${target.state}`),
                reason: target.error,
              })
            : text(`fleet.targetState.${target.state}`)}
        </span>
      )}
      {target.simulated === true && <SimulatedMark />}
    </div>
  );
}
