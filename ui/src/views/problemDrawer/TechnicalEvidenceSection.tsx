import { useLanguage } from '../../i18n/LanguageProvider';
import { categoryWords } from './categoryWords';
import { CollapsedSectionFrame } from './DrawerSectionFrame';
import { FactList } from './FactList';

export function TechnicalEvidenceSection({
  rootDiagnosisId,
  category,
  evidenceIds,
}: {
  rootDiagnosisId: unknown;
  category: unknown;
  evidenceIds: readonly string[];
}) {
  const { text } = useLanguage();
  const facts = [
    {
      label: text('drawer.rootDiagnosis'),
      value: typeof rootDiagnosisId === 'string' && rootDiagnosisId !== '' ? rootDiagnosisId : '—',
    },
    { label: text('drawer.category'), value: categoryWords(category) },
  ];
  return (
    <CollapsedSectionFrame
      heading={text('drawer.technicalEvidence', { count: evidenceIds.length })}
    >
      <FactList facts={facts} />
      <p className="drawer-eyebrow">{text('drawer.evidenceIds')}</p>
      {evidenceIds.length === 0 ? (
        <p>—</p>
      ) : (
        <ul className="drawer-chips">
          {evidenceIds.map((id, index) => (
            <li key={`${index}-${id}`}>{id}</li>
          ))}
        </ul>
      )}
    </CollapsedSectionFrame>
  );
}
