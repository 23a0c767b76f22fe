import { useLanguage } from '../../i18n/LanguageProvider';
import type { RelatedDiagnosis } from '../../model/analysisRecords';
import { CollapsedSectionFrame } from './DrawerSectionFrame';
import { roundedPercent } from './roundedPercent';

export function RelatedFindingsSection({
  related,
  findings,
}: {
  related: readonly RelatedDiagnosis[];
  findings: readonly { title: string; explanation: string }[];
}) {
  const { text } = useLanguage();
  return (
    <CollapsedSectionFrame heading={text('drawer.relatedFindings', { count: related.length })}>
      <ul className="drawer-cards">
        {related.map((entry, index) => {
          const finding = findings[index];
          const confidence = roundedPercent(entry.confidence);
          return (
            <li key={`${index}-${entry.diagnosis?.id ?? ''}`} className="drawer-box">
              <p className="drawer-strong">{finding?.title || '—'}</p>
              <p>{finding?.explanation || '—'}</p>
              {confidence !== null && (
                <span className="drawer-badge drawer-neutral-badge">{`${confidence}%`}</span>
              )}
            </li>
          );
        })}
      </ul>
    </CollapsedSectionFrame>
  );
}
