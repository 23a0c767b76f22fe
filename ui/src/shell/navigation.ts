// The sections of the page and the sidebar that leads to them.
import type { IconName } from './icons/iconPaths';
import type { SidebarDotItem } from './sidebarDots';

export type SectionId =
  | 'overview'
  | 'fleet'
  | 'windows'
  | 'applications'
  | 'updates'
  | 'services'
  | 'drivers'
  | 'wmi'
  | 'eventLogs'
  | 'timeline'
  | 'servicing'
  | 'performance'
  | 'storage'
  | 'security'
  | 'devices'
  | 'network'
  | 'remediations'
  | 'history'
  | 'reports';

export interface SectionItem {
  kind: 'section';
  // A dictionary key, or null for the one label the shell keeps itself ("Recent changes").
  labelKey: string | null;
  icon: IconName;
  section: SectionId;
  dot?: SidebarDotItem;
}

export interface PlatformItem {
  kind: 'platform';
  label: string;
  icon: IconName;
}

export interface SidebarGroup {
  labelKey: string;
  items: (SectionItem | PlatformItem)[];
}

export const sidebarGroups: SidebarGroup[] = [
  {
    labelKey: 'shell.workspace',
    items: [
      { kind: 'section', labelKey: 'shell.overview', icon: 'overview', section: 'overview' },
      { kind: 'section', labelKey: 'fleet.title', icon: 'fleet', section: 'fleet' },
    ],
  },
  {
    labelKey: 'shell.endpoint',
    items: [
      {
        kind: 'section',
        labelKey: 'shell.windows',
        icon: 'monitor',
        section: 'windows',
        dot: 'windows',
      },
      { kind: 'section', labelKey: 'shell.applications', icon: 'package', section: 'applications' },
      {
        kind: 'section',
        labelKey: 'shell.updates',
        icon: 'refresh',
        section: 'updates',
        dot: 'updates',
      },
      {
        kind: 'section',
        labelKey: 'shell.services',
        icon: 'settings',
        section: 'services',
        dot: 'services',
      },
      {
        kind: 'section',
        labelKey: 'shell.drivers',
        icon: 'cpu',
        section: 'drivers',
        dot: 'drivers',
      },
    ],
  },
  {
    labelKey: 'shell.investigation',
    items: [
      { kind: 'section', labelKey: 'shell.wmi', icon: 'database', section: 'wmi', dot: 'wmi' },
      {
        kind: 'section',
        labelKey: 'shell.eventLogs',
        icon: 'logs',
        section: 'eventLogs',
        dot: 'eventLogs',
      },
      { kind: 'section', labelKey: null, icon: 'history', section: 'timeline' },
      {
        kind: 'section',
        labelKey: 'shell.servicing',
        icon: 'wrench',
        section: 'servicing',
        dot: 'servicing',
      },
    ],
  },
  {
    labelKey: 'shell.healthSignals',
    items: [
      {
        kind: 'section',
        labelKey: 'shell.performance',
        icon: 'gauge',
        section: 'performance',
        dot: 'performance',
      },
      {
        kind: 'section',
        labelKey: 'shell.storage',
        icon: 'storage',
        section: 'storage',
        dot: 'storage',
      },
      {
        kind: 'section',
        labelKey: 'shell.security',
        icon: 'shield',
        section: 'security',
        dot: 'security',
      },
      {
        kind: 'section',
        labelKey: 'shell.devices',
        icon: 'devices',
        section: 'devices',
        dot: 'devices',
      },
      {
        kind: 'section',
        labelKey: 'shell.network',
        icon: 'network',
        section: 'network',
        dot: 'network',
      },
    ],
  },
  {
    labelKey: 'shell.platform',
    items: [
      { kind: 'platform', label: 'MECM', icon: 'server' },
      { kind: 'platform', label: 'Intune', icon: 'boxes' },
      { kind: 'platform', label: 'Entra ID', icon: 'app' },
      { kind: 'platform', label: 'Defender', icon: 'shield' },
    ],
  },
  {
    labelKey: 'shell.operations',
    items: [
      { kind: 'section', labelKey: 'shell.remediations', icon: 'wrench', section: 'remediations' },
      { kind: 'section', labelKey: 'shell.history', icon: 'history', section: 'history' },
      { kind: 'section', labelKey: 'shell.reports', icon: 'report', section: 'reports' },
    ],
  },
];
