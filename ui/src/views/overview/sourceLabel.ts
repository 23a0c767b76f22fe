// The name of a signal source on screen. The health chart and the module list each have their
// own table; a source neither names reads as itself with a capital first letter.
const domainLabelKeys: Readonly<Record<string, string>> = {
  system: 'shell.windows',
  componentStore: 'source.componentStore',
  windowsUpdate: 'source.windowsUpdate',
  eventLog: 'source.eventLog',
  upgrade: 'source.upgrade',
  storage: 'shell.storage',
  security: 'shell.security',
  services: 'shell.services',
  startup: 'source.startup',
  devices: 'shell.devices',
  network: 'shell.network',
  wmi: 'shell.wmi',
};

const moduleLabelKeys: Readonly<Record<string, string>> = {
  system: 'shell.windows',
  componentStore: 'source.componentStore',
  windowsUpdate: 'source.windowsUpdate',
  eventLog: 'source.eventLog',
  upgrade: 'source.upgrade',
  storage: 'shell.storage',
  security: 'shell.security',
  devices: 'shell.devices',
  network: 'shell.network',
  performance: 'shell.performance',
};

function labelFrom(
  table: Readonly<Record<string, string>>,
  source: string,
  text: (key: string) => string,
): string {
  const key = Object.hasOwn(table, source) ? table[source] : undefined;
  if (key) return text(key);
  if (source.trim() === '') return '—';
  return source.charAt(0).toUpperCase() + source.slice(1);
}

export function domainLabel(source: string, text: (key: string) => string): string {
  return labelFrom(domainLabelKeys, source, text);
}

export function moduleLabel(source: string, text: (key: string) => string): string {
  return labelFrom(moduleLabelKeys, source, text);
}
