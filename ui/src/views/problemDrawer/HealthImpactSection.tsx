import { useLanguage } from '../../i18n/LanguageProvider';
import type { HealthImpact } from '../../model/analysisRecords';
import { DrawerSectionFrame } from './DrawerSectionFrame';
import { FactList } from './FactList';
import { healthImpactFacts, type FactValue } from './healthImpactFacts';

export function HealthImpactSection({
  impact,
  severity,
}: {
  impact: HealthImpact;
  severity: unknown;
}) {
  const { text } = useLanguage();
  const valueText = (value: FactValue) => {
    if (value.kind === 'text') return text(value.key);
    if (value.kind === 'penalty') return `${value.amount} ${text('drawer.points')}`;
    return '—';
  };
  const facts = healthImpactFacts(impact, severity).map((fact) => ({
    label: text(fact.labelKey),
    value: valueText(fact.value),
  }));
  return (
    <DrawerSectionFrame heading={text('drawer.healthScoreImpact')}>
      <FactList facts={facts} />
      <p className="drawer-muted">{text('drawer.healthScoreImpactHelp')}</p>
    </DrawerSectionFrame>
  );
}
