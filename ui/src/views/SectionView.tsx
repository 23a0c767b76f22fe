// The content area: one section at a time, each drawn by the view registered for it below.
// Sections whose view is not built yet show their name.
import { Suspense, type ComponentType } from 'react';
import { useLanguage } from '../i18n/LanguageProvider';
import { sidebarGroups, type SectionId } from '../shell/navigation';
import { shellOwnText } from '../shell/shellOwnTexts';
import { OverviewDashboard } from './overview/OverviewDashboard';
import { lazySectionView } from './lazySectionView';
import type { SectionViewProps } from './sectionViewProps';

// The overview comes with the page; every other view loads on its first visit (and in idle time
// once the page is up), so the page starts with less script to read.
// The fleet is read from the store, not from the scan on screen: it also opens before any scan.
const FleetView = lazySectionView(() => import('./fleet/FleetView'), 'FleetView');

const sectionViews: Partial<Record<SectionId, ComponentType<SectionViewProps>>> = {
  overview: OverviewDashboard,
  fleet: FleetView,
  windows: lazySectionView(
    () => import('./systemInformation/SystemInformationView'),
    'SystemInformationView',
  ),
  performance: lazySectionView(
    () => import('./healthSignals/HealthSignalView'),
    'HealthSignalView',
  ),
  storage: lazySectionView(() => import('./healthSignals/HealthSignalView'), 'HealthSignalView'),
  security: lazySectionView(() => import('./healthSignals/HealthSignalView'), 'HealthSignalView'),
  devices: lazySectionView(() => import('./healthSignals/HealthSignalView'), 'HealthSignalView'),
  network: lazySectionView(() => import('./healthSignals/HealthSignalView'), 'HealthSignalView'),
  eventLogs: lazySectionView(() => import('./eventLogs/EventLogsView'), 'EventLogsView'),
  applications: lazySectionView(
    () => import('./explorers/applications/ApplicationsExplorer'),
    'ApplicationsExplorer',
  ),
  services: lazySectionView(
    () => import('./explorers/services/ServicesExplorer'),
    'ServicesExplorer',
  ),
  drivers: lazySectionView(() => import('./explorers/drivers/DriversExplorer'), 'DriversExplorer'),
  timeline: lazySectionView(() => import('./timeline/TimelineView'), 'TimelineView'),
  remediations: lazySectionView(
    () => import('./remediationCenter/RemediationCenterView'),
    'RemediationCenterView',
  ),
  updates: lazySectionView(
    () => import('./updatesWorkspace/UpdatesWorkspaceView'),
    'UpdatesWorkspaceView',
  ),
  wmi: lazySectionView(() => import('./wmiHealth/WmiHealthView'), 'WmiHealthView'),
  servicing: lazySectionView(() => import('./servicing/ServicingView'), 'ServicingView'),
  history: lazySectionView(() => import('./scanHistory/ScanHistoryView'), 'ScanHistoryView'),
  reports: lazySectionView(
    () => import('./reportsLibrary/ReportsLibraryView'),
    'ReportsLibraryView',
  ),
};

function SectionTitle({ section, scan }: SectionViewProps) {
  const { locale, text } = useLanguage();
  const item = sidebarGroups
    .flatMap((group) => group.items)
    .find((entry) => entry.kind === 'section' && entry.section === section);
  const labelKey = item && item.kind === 'section' ? item.labelKey : null;
  return (
    <section className="view-header">
      <h1>{labelKey ? text(labelKey) : shellOwnText(locale, 'recentChanges')}</h1>
      <p>{`${scan.computerName} · Telvora Core`}</p>
    </section>
  );
}

export function opensWithoutScan(section: SectionId): boolean {
  return section === 'fleet';
}

export function SectionViewWithoutScan() {
  return (
    <div className="section-view" data-view="fleet">
      <Suspense fallback={null}>
        <FleetView />
      </Suspense>
    </div>
  );
}

export function SectionView(props: SectionViewProps) {
  const View = sectionViews[props.section] ?? SectionTitle;
  return (
    <div className="section-view" data-view={props.section}>
      <Suspense fallback={null}>
        <View {...props} />
      </Suspense>
    </div>
  );
}
