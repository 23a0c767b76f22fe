import type { ReactNode } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';

interface InvestigationHeaderProps {
  titleId: string;
  family: 'updatesWorkspace' | 'wmi' | 'servicing';
  badge?: ReactNode;
}

// Eyebrow, title and subtitle of a view from its dictionary family, the state badge aside.
export function InvestigationHeader({ titleId, family, badge }: InvestigationHeaderProps) {
  const { text } = useLanguage();
  return (
    <header className="view-header inv-header">
      <div>
        <p className="view-eyebrow">{text(`${family}.eyebrow`)}</p>
        <h1 id={titleId}>{text(`${family}.title`)}</h1>
        <p>{text(`${family}.subtitle`)}</p>
      </div>
      {badge}
    </header>
  );
}
