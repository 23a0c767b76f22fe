import { useLanguage } from '../../i18n/LanguageProvider';
import { BrandLogo } from '../BrandLogo';

export function EmptyState() {
  const { text } = useLanguage();
  return (
    <section className="empty-state" aria-labelledby="empty-title">
      <BrandLogo className="empty-logo" />
      <h1 id="empty-title">{text('empty.title')}</h1>
      <p>{text('empty.description')}</p>
    </section>
  );
}
