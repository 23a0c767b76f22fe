// The WebAssembly engine for Node (the suites and benchmarks): the single-file build, bound
// with the same calls the page uses.
import createTelvoraEngine from './telvora-engine.mjs';
import { bindEngineCalls } from './engineCalls.mjs';

// The module's Node branch expects CommonJS globals; give them to it when running in Node.
async function provideNodeGlobals() {
  if (typeof process !== 'object' || !process.versions?.node || typeof require === 'function') return;
  const { createRequire } = await import('node:module');
  const { dirname } = await import('node:path');
  const { fileURLToPath } = await import('node:url');
  globalThis.require = createRequire(import.meta.url);
  globalThis.__dirname = dirname(fileURLToPath(import.meta.url));
}

export async function loadTelvoraEngine() {
  await provideNodeGlobals();
  return bindEngineCalls(await createTelvoraEngine());
}
