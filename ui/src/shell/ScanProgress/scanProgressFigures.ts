import type { ScanJobStatus } from '../../model/scanJobStatus';

const collectorLabelKeys: Readonly<Record<string, string>> = {
  system: 'scan.collector.system',
  storage: 'scan.collector.storage',
  'windows-update': 'scan.collector.windowsUpdate',
  'pending-reboot': 'scan.collector.pendingReboot',
  'windows-update-services': 'scan.collector.updateServices',
  'software-distribution': 'scan.collector.softwareDistribution',
  security: 'scan.collector.security',
  services: 'scan.collector.services',
  startup: 'scan.collector.startup',
  'boot-logon': 'scan.collector.bootLogon',
  'application-reliability': 'scan.collector.applicationReliability',
  'hardware-reliability': 'scan.collector.devices',
  'recent-changes': 'scan.collector.system',
  network: 'scan.collector.network',
  memory: 'scan.collector.memory',
  cpu: 'scan.collector.cpu',
  devices: 'scan.collector.devices',
  'wmi-health': 'scan.collector.wmi',
  'event-log': 'scan.collector.eventLog',
  'component-store': 'scan.collector.componentStore',
  'dism-check-health': 'scan.collector.dism',
  'cbs-recent': 'scan.collector.cbs',
  'panther-upgrade': 'scan.collector.panther',
};

export interface ScanProgressFigures {
  percent: number;
  // Either a dictionary key to look up, or a collector id shown as it is.
  label: { key: string } | { raw: string };
  counter: { key: string } | { raw: string };
}

export function scanProgressFigures(status: ScanJobStatus | null): ScanProgressFigures {
  const index = status?.collectorIndex ?? 0;
  const total = status?.collectorTotal ?? 20;
  const percent = total === 0 ? 0 : Math.min(100, Math.round((index / total) * 100));
  const collector = status?.currentCollector;
  const labelKey = collector ? collectorLabelKeys[collector] : undefined;
  return {
    percent,
    label: !collector
      ? { key: 'scan.preparingCollection' }
      : labelKey
        ? { key: labelKey }
        : { raw: collector },
    counter: index > 0 ? { raw: `${index}/${total}` } : { key: 'scan.preparing' },
  };
}
