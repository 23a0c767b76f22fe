import { useEffect } from 'react';

// While a panel is open, focus starts inside it; when it closes, focus goes back to where the
// user was (the button that opened it), not to the top of the page.
export function useFocusReturn(
  open: boolean,
  firstFocus: () => HTMLElement | null | undefined,
): void {
  useEffect(() => {
    if (!open) return;
    const opener = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    firstFocus()?.focus();
    return () => {
      if (opener?.isConnected) opener.focus();
    };
    // The first focus is read once, when the panel opens.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open]);
}
