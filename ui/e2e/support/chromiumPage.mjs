// Debian's Chromium, driven headless; the page opened on a running app the way its window
// would open it, with the session token in the address.
import { chromium } from 'playwright-core';

export const chromiumArguments = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export function launchChromium() {
  return chromium.launch({ executablePath: '/usr/bin/chromium', args: chromiumArguments });
}

// The labels of the run button in both languages: the page is ready when one of them shows.
export const runButtonName = /^(Run scan|Lancer le scan)$/;

// Opens the shell in a fresh browser context and waits until a scan can be started.
// `faults` collects uncaught page errors and refusals of the content security policy, which
// no test expects.
export async function openShell(
  browser,
  app,
  {
    viewport = { width: 1440, height: 900 },
    colorScheme = 'light',
    reducedMotion = 'no-preference',
    bypassCSP = false,
    initScript = null,
  } = {},
) {
  const context = await browser.newContext({ viewport, colorScheme, reducedMotion, bypassCSP });
  // Runs before the page's own scripts, to watch what they do from the first parse.
  if (initScript) await context.addInitScript(initScript);
  context.setDefaultTimeout(30_000);
  const page = await context.newPage();
  const faults = [];
  page.on('pageerror', (error) => faults.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (/Content Security Policy/i.test(message.text())) faults.push(`CSP: ${message.text()}`);
  });
  await page.goto(app.url);
  await waitForShell(page);
  return { context, page, faults };
}

export async function waitForShell(page) {
  const run = page.getByRole('button', { name: runButtonName });
  await run.waitFor();
  await page.waitForFunction(
    () => Boolean(document.querySelector('.topbar-form button[type="submit"]:not([disabled])')),
    undefined,
    { timeout: 30_000 },
  );
}
