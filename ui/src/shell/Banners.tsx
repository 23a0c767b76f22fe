import { useLanguage } from '../i18n/LanguageProvider';
import { Icon } from './icons/Icon';
import type { ShellState } from './useShellState';

interface BannersProps extends Pick<ShellState, 'scanError' | 'reportMessage'> {
  // A scan the endpoint simulator answered is on screen.
  simulated: boolean;
}

export function Banners({ scanError, reportMessage, simulated }: BannersProps) {
  const { text } = useLanguage();
  return (
    <>
      {simulated && (
        <div className="banner banner-simulated" role="note">
          <Icon name="info" />
          <span>{text('simulated.banner')}</span>
        </div>
      )}
      {scanError && (
        <div className="banner banner-error" role="alert">
          <Icon name="alert" />
          <span>{scanError}</span>
        </div>
      )}
      {reportMessage && (
        <div className="banner banner-message" role="status">
          <Icon name="info" />
          <span>{text(reportMessage.key, reportMessage.values)}</span>
        </div>
      )}
    </>
  );
}
