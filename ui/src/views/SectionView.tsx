// The content area: one section at a time, each drawn by the view registered for it below.
// Sections whose view is not built yet show their name.
import type { ComponentType } from 'react';
import { useLanguage } from '../i18n/LanguageProvider';
import type { AnalysisResult, ScanComparison } from '../model/analysisRecords';
import { sidebarGroups, type SectionId } from '../shell/navigation';
import { shellOwnText } from '../shell/shellOwnTexts';
import { ScanSummary } from './overview/ScanSummary';

export interface SectionViewProps {
  section: SectionId;
  scan: AnalysisResult;
  comparison: ScanComparison | null;
  onSelectProblem: (problemId: string) => void;
}

const sectionViews: Partial<Record<SectionId, ComponentType<SectionViewProps>>> = {
  overview: ScanSummary,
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
  return <View {...props} />;
}
