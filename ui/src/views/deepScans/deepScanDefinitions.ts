// The two on-demand analyses of the servicing stack: what the host runs for each, the signal it
// must return, when its card is offered, and its messages.
export interface DeepScanDefinition {
  // The dictionary family of the card's texts.
  family: 'deep' | 'sfc';
  command: 'run_component_store_deep_scan' | 'run_system_file_integrity_scan';
  signalId: string;
  invalidResult: string;
  failureWrapper: string;
  // The card is offered when the scan has one of these signals or a diagnosis with one of these
  // tags.
  offeredForSignals: readonly string[];
  offeredForTags: readonly string[];
}

const servicingTags = [
  'component-store',
  'component-store-corruption',
  'servicing-failure',
  'cbs',
  'dism',
];

export const componentStoreDeepScan: DeepScanDefinition = {
  family: 'deep',
  command: 'run_component_store_deep_scan',
  signalId: 'componentStore.dism.scanHealth',
  invalidResult: 'Invalid DISM ScanHealth payload.',
  failureWrapper: 'Unable to parse DISM deep-analysis result: {message}',
  offeredForSignals: ['componentStore.dism.scanHealth'],
  offeredForTags: servicingTags,
};

export const systemFileDeepScan: DeepScanDefinition = {
  family: 'sfc',
  command: 'run_system_file_integrity_scan',
  signalId: 'system.sfc.verifyOnly',
  invalidResult: 'Invalid SFC VerifyOnly payload.',
  failureWrapper: 'Unable to parse SFC integrity-analysis result: {message}',
  offeredForSignals: ['system.sfc.verifyOnly', 'componentStore.dism.scanHealth'],
  offeredForTags: [...servicingTags, 'sfc'],
};

export const deepScanDefinitions: readonly DeepScanDefinition[] = [
  componentStoreDeepScan,
  systemFileDeepScan,
];
