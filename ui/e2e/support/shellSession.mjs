// One test's world: a fresh store folder, an app on it, and the page in a new browser context.
// Everything is torn down whatever the test did.
import { openShell } from './chromiumPage.mjs';
import { freshFolder, removeFolder, startTelvoraApp } from './telvoraApp.mjs';

export async function withShell(browser, options, body) {
  const { simDelayMs, env, ...pageOptions } = options;
  const dataDir = freshFolder('store');
  let app;
  let context;
  try {
    app = await startTelvoraApp({ dataDir, simDelayMs, env });
    const opened = await openShell(browser, app, pageOptions);
    context = opened.context;
    return await body({ app, page: opened.page, faults: opened.faults });
  } finally {
    await context?.close();
    await app?.stop();
    removeFolder(dataDir);
  }
}
