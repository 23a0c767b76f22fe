// Resolves in the first idle period after the browser has drawn what was just set on screen, so
// that work moved out of the way of a paint neither delays that paint nor the tasks that follow
// it. A page that is not being drawn (a hidden window has no frames) goes on after a while.
const hiddenPageWait = 500;
const idleWait = 1000;

function whenIdle(resolve: () => void): void {
  if (typeof window.requestIdleCallback === 'function')
    window.requestIdleCallback(() => resolve(), { timeout: idleWait });
  else setTimeout(resolve, 0);
}

export function afterNextPaint(): Promise<void> {
  return new Promise((resolve) => {
    const fallback = setTimeout(() => whenIdle(resolve), hiddenPageWait);
    window.requestAnimationFrame(() => {
      clearTimeout(fallback);
      whenIdle(resolve);
    });
  });
}
