// The modal frame of a details panel: dimmed backdrop, a panel on the right, focus moved in and
// kept inside while it is open and given back to the row that opened it, Escape to close.
import { useRef, type ReactNode, type RefObject } from 'react';
import { useEscapeKey } from '../../shell/useEscapeKey';
import { useFocusReturn } from '../../shell/useFocusReturn';
import { useFocusTrap } from '../../shell/useFocusTrap';
import { useScrollLock } from '../../shell/useScrollLock';

interface DetailsPanelProps {
  labelledBy: string;
  // Widest the panel grows, in pixels.
  maxWidth: number;
  backdropLabel: string;
  initialFocus: RefObject<HTMLElement | null>;
  onClose: () => void;
  children: ReactNode;
}

export function DetailsPanel(props: DetailsPanelProps) {
  const panel = useRef<HTMLDivElement>(null);
  useEscapeKey(true, props.onClose);
  useFocusReturn(true, () => props.initialFocus.current ?? panel.current);
  useFocusTrap(panel);
  useScrollLock();
  return (
    <div className="explorer-panel-layer">
      {/* For the mouse: keyboard users close with Escape or the panel's own button. */}
      <button
        type="button"
        className="explorer-panel-backdrop"
        aria-label={props.backdropLabel}
        tabIndex={-1}
        onClick={props.onClose}
      />
      <div
        ref={panel}
        className="explorer-panel"
        role="dialog"
        aria-modal="true"
        aria-labelledby={props.labelledBy}
        tabIndex={-1}
        style={{ maxWidth: props.maxWidth }}
      >
        {props.children}
      </div>
    </div>
  );
}
