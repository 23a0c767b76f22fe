// The content area: one section at a time, each drawn by the view registered for it below.
// Sections whose view is not built yet show their name.
import type { ComponentType } from 'react';
import { useLanguage } from '../i18n/LanguageProvider';
import type { AnalysisResult, ScanComparison } from '../model/analysisRecords';
import { sidebarGroups, type SectionId } from '../shell/navigation';
import { shellOwnText } from '../shell/shellOwnTexts';
import { EventLogsView } from './eventLogs/EventLogsView';
import { ApplicationsExplorer } from './explorers/applications/ApplicationsExplorer';
import { DriversExplorer } from './explorers/drivers/DriversExplorer';
import { ServicesExplorer } from './explorers/services/ServicesExplorer';
import { OverviewDashboard } from './overview/OverviewDashboard';
import { RemediationCenterView } from './remediationCenter/RemediationCenterView';
import { ReportsLibraryView } from './reportsLibrary/ReportsLibraryView';
import { ScanHistoryView } from './scanHistory/ScanHistoryView';
import { HealthSignalView } from './healthSignals/HealthSignalView';
import { SystemInformationView } from './systemInformation/SystemInformationView';
import { TimelineView } from './timeline/TimelineView';
import { UpdatesWorkspaceView } from './updatesWorkspace/UpdatesWorkspaceView';
import { WmiHealthView } from './wmiHealth/WmiHealthView';
import { ServicingView } from './servicing/ServicingView';

export interface SectionViewProps {
  section: SectionId;
  scan: AnalysisResult;
  comparison: ScanComparison | null;
  onSelectProblem: (problemId: string) => void;
}

const sectionViews: Partial<Record<SectionId, ComponentType<SectionViewProps>>> = {
  overview: OverviewDashboard,
  windows: SystemInformationView,
  performance: HealthSignalView,
  storage: HealthSignalView,
  security: HealthSignalView,
  devices: HealthSignalView,
  network: HealthSignalView,
  eventLogs: EventLogsView,
  applications: ApplicationsExplorer,
  services: ServicesExplorer,
  drivers: DriversExplorer,
  timeline: TimelineView,
  remediations: RemediationCenterView,
  updates: UpdatesWorkspaceView,
  wmi: WmiHealthView,
  servicing: ServicingView,
  history: ScanHistoryView,
  reports: ReportsLibraryView,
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

export function SectionView(props: SectionViewProps) {
  const View = sectionViews[props.section] ?? SectionTitle;
  return (
    <div className="section-view" data-view={props.section}>
      <View {...props} />
    </div>
  );
}
