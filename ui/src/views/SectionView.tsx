// The content area: one section at a time. Views of the later sections take their place here
// as they are built; until then a section shows its name.
import { useLanguage } from '../i18n/LanguageProvider';
import type { AnalysisResult, ScanComparison } from '../model/analysisRecords';
import { sidebarGroups, type SectionId } from '../shell/navigation';
import { shellOwnText } from '../shell/shellOwnTexts';
import { ScanSummary } from './overview/ScanSummary';

interface SectionViewProps {
  section: SectionId;
  scan: AnalysisResult;
  comparison: ScanComparison | null;
  onSelectProblem: (problemId: string) => void;
}

export function SectionView({ section, scan, comparison, onSelectProblem }: SectionViewProps) {
  const { locale, text } = useLanguage();
  if (section === 'overview') {
    return <ScanSummary scan={scan} comparison={comparison} onSelectProblem={onSelectProblem} />;
  }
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
