import { useLanguage } from '../i18n/LanguageProvider';
import { Icon } from './icons/Icon';
import type { ShellState } from './useShellState';

export function Banners({
  scanError,
  reportMessage,
}: Pick<ShellState, 'scanError' | 'reportMessage'>) {
  const { text } = useLanguage();
  return (
    <>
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
