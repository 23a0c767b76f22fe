// The one sentence a view that reads the store shows while the team store is out.
import { useLanguage } from '../i18n/LanguageProvider';
import { Icon } from './icons/Icon';

export function TeamStoreBanner({ reason }: { reason: string | null }) {
  const { text } = useLanguage();
  if (reason === null) return null;
  return (
    <div className="banner banner-error banner-team-store" role="alert">
      <Icon name="alert" />
      <span>{text('shell.teamStoreUnavailable', { reason })}</span>
    </div>
  );
}
