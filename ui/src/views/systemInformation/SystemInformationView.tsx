// The "Windows" section: what the computer is, read from the inventory signal of the scan.
import { useId } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import '../../styles/healthSignals.css';
import { DetailCard } from '../healthSignals/DetailCard';
import { FactRows } from '../healthSignals/FactRows';
import type { SectionViewProps } from '../sectionViewProps';
import { systemInformation } from './systemInformationCards';

export function SystemInformationView({ scan }: SectionViewProps) {
  const { locale, text } = useLanguage();
  const titleId = useId();
  const information = systemInformation(scan, { text, locale });
  if (!information) {
    return (
      <section className="card hs-card" aria-labelledby={titleId}>
        <h1 id={titleId}>{text('systemInfo.title')}</h1>
        <p>{text('systemInfo.unavailable')}</p>
      </section>
    );
  }
  return (
    <section className="hs-section" aria-labelledby={titleId}>
      <header className="view-header hs-header">
        <div>
          <p className="view-eyebrow">{text('systemInfo.eyebrow')}</p>
          <h1 id={titleId}>{text('systemInfo.title')}</h1>
          <p>{information.model}</p>
        </div>
        <div className="hs-header-aside">
          <p className="hs-row-title">{information.computerName}</p>
          <p>{information.collected}</p>
        </div>
      </header>
      <div className="hs-system-cards">
        {information.cards.map((card) => (
          <DetailCard key={card.titleKey} title={text(card.titleKey)}>
            <FactRows
              facts={card.facts.map((fact) => ({ label: text(fact.labelKey), value: fact.value }))}
            />
          </DetailCard>
        ))}
      </div>
    </section>
  );
}
