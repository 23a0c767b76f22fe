import { useId } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import { cacheSizeText } from './cacheSize';

interface UpdateCacheCardProps {
  sizeMb: number | null;
  fileCount: number | null;
}

export function UpdateCacheCard({ sizeMb, fileCount }: UpdateCacheCardProps) {
  const { text } = useLanguage();
  const titleId = useId();
  return (
    <section className="card inv-card" aria-labelledby={titleId}>
      <h2 id={titleId}>{text('updatesWorkspace.cacheTitle')}</h2>
      <dl className="inv-facts">
        <div>
          <dt>{text('updatesWorkspace.cacheSize')}</dt>
          <dd>{cacheSizeText(sizeMb)}</dd>
        </div>
        <div>
          <dt>{text('updatesWorkspace.cacheFiles')}</dt>
          <dd>{fileCount === null ? '—' : String(fileCount)}</dd>
        </div>
      </dl>
      <p className="inv-note">{text('updatesWorkspace.cacheNote')}</p>
    </section>
  );
}
