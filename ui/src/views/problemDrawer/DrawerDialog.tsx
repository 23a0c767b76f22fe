// The modal frame of the drawer: dimmed backdrop, right-hand panel, and the keyboard, focus and
// scroll behaviour of a dialog.
import { useRef, type ReactNode, type RefObject } from 'react';
import { useEscapeKey } from '../../shell/useEscapeKey';
import { useFocusReturn } from '../../shell/useFocusReturn';
import { useFocusTrap } from '../../shell/useFocusTrap';
import { useScrollLock } from '../../shell/useScrollLock';
import '../../styles/drawer.css';

interface DrawerDialogProps {
  labelledBy: string;
  initialFocus: RefObject<HTMLElement | null>;
  onClose: () => void;
  children: ReactNode;
}

export function DrawerDialog({ labelledBy, initialFocus, onClose, children }: DrawerDialogProps) {
  const panel = useRef<HTMLDivElement>(null);
  useEscapeKey(true, onClose);
  useFocusReturn(true, () => initialFocus.current ?? panel.current);
  useFocusTrap(panel);
  useScrollLock();
  return (
    <div className="drawer-layer">
      {/* Keyboard users close with Escape or the close button; the backdrop is for the mouse.
          The press's default would move focus to the page after the focus went back to the
          problem's row. */}
      <div
        className="drawer-backdrop"
        aria-hidden="true"
        onMouseDown={(event) => {
          event.preventDefault();
          onClose();
        }}
      />
      <div
        ref={panel}
        className="drawer-panel"
        role="dialog"
        aria-modal="true"
        aria-labelledby={labelledBy}
        tabIndex={-1}
      >
        {children}
      </div>
    </div>
  );
}
