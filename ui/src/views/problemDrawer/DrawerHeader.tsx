import type { RefObject } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import { roundedPercent } from './roundedPercent';
import { severityBadge } from './severityBadge';

interface DrawerHeaderProps {
  titleId: string;
  title: string;
  severity: unknown;
  confidence: unknown;
  closeButton: RefObject<HTMLButtonElement | null>;
  onClose: () => void;
}

export function DrawerHeader({
  titleId,
  title,
  severity,
  confidence,
  closeButton,
  onClose,
}: DrawerHeaderProps) {
  const { text } = useLanguage();
  const badge = severityBadge(severity);
  const percent = roundedPercent(confidence);
  return (
    <header className="drawer-header">
      <div className="drawer-header-text">
        <div className="drawer-badges">
          <span className={`drawer-badge drawer-severity-${badge.tone}`}>
            {text(badge.textKey)}
          </span>
          {percent !== null && (
            <span className="drawer-badge drawer-neutral-badge">
              {text('drawer.confidence', { value: percent })}
            </span>
          )}
        </div>
        <h2 id={titleId}>{title.trim() === '' ? '—' : title}</h2>
      </div>
      <button
        ref={closeButton}
        type="button"
        className="drawer-close"
        aria-label={text('drawer.closeAria')}
        onClick={onClose}
      >
        {text('drawer.close')}
      </button>
    </header>
  );
}
