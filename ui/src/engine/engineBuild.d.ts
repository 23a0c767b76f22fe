declare module '@engine-build/telvora-engine-web.mjs' {
  const createTelvoraEngine: (options?: {
    locateFile?: (path: string, prefix: string) => string;
  }) => Promise<import('../../../analysis/wasm/engineCalls.mjs').EngineModule>;
  export default createTelvoraEngine;
}
