// The second look before a real run: what will change, how it is validated, the risk and the
// rights it needs. Only its confirm button starts the run; Escape, the backdrop and both
// cancel buttons close it with nothing started.
import { useId, useRef } from 'react';
import { createPortal } from 'react-dom';
import { useLanguage } from '../../i18n/LanguageProvider';
import type { RemediationDefinition } from '../../model/analysisRecords';
import { dialogRiskKey } from './riskLabels';
import { useModalDialog } from './useModalDialog';

interface ConfirmRemediationDialogProps {
  definition: RemediationDefinition;
  onCancel: () => void;
  onConfirm: () => void;
}

function textList(values: unknown): string[] {
  return Array.isArray(values)
    ? values.filter((value): value is string => typeof value === 'string' && value.trim() !== '')
    : [];
}

export function ConfirmRemediationDialog({
  definition,
  onCancel,
  onConfirm,
}: ConfirmRemediationDialogProps) {
  const { text } = useLanguage();
  const titleId = useId();
  const descriptionId = useId();
  const dialog = useRef<HTMLDivElement>(null);
  const firstCancel = useRef<HTMLButtonElement>(null);
  const onKeyDown = useModalDialog(dialog, firstCancel, onCancel);
  const changes = textList(definition.changes);
  const steps = textList(definition.validationSteps);
  const duration =
    typeof definition.estimatedDuration === 'string' && definition.estimatedDuration.trim()
      ? definition.estimatedDuration
      : '—';

  return createPortal(
    <div className="ops-dialog-layer">
      {/* For the mouse; keyboard users cancel with Escape or the cancel buttons. */}
      <div
        className="ops-dialog-backdrop"
        aria-hidden="true"
        onMouseDown={(event) => {
          event.preventDefault();
          onCancel();
        }}
      />
      <div
        ref={dialog}
        className="ops-dialog"
        role="dialog"
        aria-modal="true"
        aria-labelledby={titleId}
        aria-describedby={descriptionId}
        tabIndex={-1}
        onKeyDown={onKeyDown}
      >
        <div className="ops-dialog-head">
          <div>
            <p className="ops-dialog-eyebrow">{text('remediation.confirmEyebrow')}</p>
            <h2 id={titleId}>{text('remediation.confirmTitle', { title: definition.title })}</h2>
            <p id={descriptionId} className="ops-dialog-description">
              {text('remediation.confirmDescription')}
            </p>
          </div>
          <button ref={firstCancel} type="button" className="secondary-button" onClick={onCancel}>
            {text('remediation.cancel')}
          </button>
        </div>
        <dl className="ops-dialog-facts">
          <div>
            <dt>{text('remediation.risk')}</dt>
            <dd>{text(dialogRiskKey(definition.risk))}</dd>
          </div>
          <div>
            <dt>{text('remediation.estimatedTime')}</dt>
            <dd>{duration}</dd>
          </div>
          <div>
            <dt>{text('remediation.admin')}</dt>
            <dd>
              {text(
                definition.requiresAdministrator === true
                  ? 'remediation.required'
                  : 'remediation.notRequired',
              )}
            </dd>
          </div>
        </dl>
        <section className="ops-dialog-box" aria-labelledby={`${titleId}-changes`}>
          <h3 id={`${titleId}-changes`}>{text('remediation.changesTitle')}</h3>
          <ul>
            {changes.map((change, index) => (
              <li key={index}>{change}</li>
            ))}
          </ul>
        </section>
        <section
          className="ops-dialog-box ops-dialog-validation"
          aria-labelledby={`${titleId}-validation`}
        >
          <h3 id={`${titleId}-validation`}>{text('remediation.validationTitle')}</h3>
          <p>{text('remediation.confirmValidation')}</p>
          <ol>
            {steps.map((step, index) => (
              <li key={index}>{step}</li>
            ))}
          </ol>
        </section>
        {definition.rebootRequired === true && (
          <p className="ops-dialog-reboot">{text('remediation.rebootWarning')}</p>
        )}
        <div className="ops-dialog-footer">
          <button type="button" className="secondary-button" onClick={onCancel}>
            {text('remediation.cancel')}
          </button>
          <button type="button" className="primary-button" onClick={onConfirm}>
            {text('remediation.confirmRun')}
          </button>
        </div>
      </div>
    </div>,
    document.body,
  );
}
