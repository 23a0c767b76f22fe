import { useEffect } from 'react';

// While a modal panel is open the page behind it stays put; whatever overflow the page had
// before comes back when the panel closes.
export function useScrollLock(): void {
  useEffect(() => {
    const root = document.documentElement;
    const previous = root.style.overflow;
    root.style.overflow = 'hidden';
    return () => {
      root.style.overflow = previous;
    };
  }, []);
}
