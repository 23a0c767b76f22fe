// What the page starts once its first screen is drawn, not before: compiling the engine, loading
// the other views' scripts and warming the engine up all ran while the page waited for its
// settings, and held that screen back.
import { startEngine } from '../engine/telvoraEngine';
import { warmEngineWhenIdle } from '../engine/warmEngine';
import { preloadSectionViews } from '../views/lazySectionView';

let started = false;

export function startAfterFirstScreen(): void {
  if (started) return;
  started = true;
  // A failure to load the engine comes back to the first operation that needs it, as that
  // operation's error.
  startEngine().then(warmEngineWhenIdle, () => undefined);
  // The views' scripts arrive while the user looks at the first screen.
  if (typeof window.requestIdleCallback === 'function')
    window.requestIdleCallback(preloadSectionViews, { timeout: 3000 });
  else setTimeout(preloadSectionViews, 500);
}
