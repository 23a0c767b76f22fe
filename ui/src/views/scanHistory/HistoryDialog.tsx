// The modal frame of the scan details: a dimmed backdrop that closes it, a right-hand panel
// that keeps the keyboard inside, Escape, and focus back on the row that opened it.
import { useRef, type ReactNode, type RefObject } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import { useEscapeKey } from '../../shell/useEscapeKey';
import { useFocusReturn } from '../../shell/useFocusReturn';
import { useFocusTrap } from '../../shell/useFocusTrap';
import { useScrollLock } from '../../shell/useScrollLock';

interface HistoryDialogProps {
  label: string;
  initialFocus: RefObject<HTMLElement | null>;
  onClose: () => void;
  children: ReactNode;
}

export function HistoryDialog({ label, initialFocus, onClose, children }: HistoryDialogProps) {
  const { text } = useLanguage();
  const panel = useRef<HTMLDivElement>(null);
  useEscapeKey(true, onClose);
  useFocusReturn(true, () => initialFocus.current ?? panel.current);
  useFocusTrap(panel);
  useScrollLock();
  return (
    <div className="history-dialog-layer">
      {/* Out of the Tab order (the panel has its own close button); a press must not move
          focus to the page after it went back to the row. */}
      <button
        type="button"
        className="history-dialog-backdrop"
        aria-label={text('common.close')}
        tabIndex={-1}
        onMouseDown={(event) => {
          event.preventDefault();
          onClose();
        }}
        onClick={onClose}
      />
      <div
        ref={panel}
        className="history-dialog-panel"
        role="dialog"
        aria-modal="true"
        aria-label={label}
        tabIndex={-1}
      >
        {children}
      </div>
    </div>
  );
}
