import { useRef } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import { shellOwnText } from '../shellOwnTexts';
import { useEscapeKey } from '../useEscapeKey';
import { useFocusReturn } from '../useFocusReturn';

export function ProductInfoPanel({
  version,
  onClose,
}: {
  version: string | null;
  onClose: () => void;
}) {
  const { locale } = useLanguage();
  const closeButton = useRef<HTMLButtonElement>(null);
  useEscapeKey(true, onClose);
  useFocusReturn(true, () => closeButton.current);
  return (
    <div className="panel-layer">
      <button
        type="button"
        className="panel-backdrop"
        aria-label={shellOwnText(locale, 'closeInformation')}
        onClick={onClose}
      />
      <aside
        className="side-panel"
        role="dialog"
        aria-modal="true"
        aria-labelledby="product-info-title"
      >
        <h2 id="product-info-title">Telvora Vuze</h2>
        <p className="side-panel-tagline">{shellOwnText(locale, 'tagline')}</p>
        <dl className="fact-list">
          <div>
            <dt>{shellOwnText(locale, 'version')}</dt>
            <dd>{version ?? '—'}</dd>
          </div>
          <div>
            <dt>{shellOwnText(locale, 'module')}</dt>
            <dd>{shellOwnText(locale, 'windowsActive')}</dd>
          </div>
        </dl>
        <button type="button" className="secondary-button" ref={closeButton} onClick={onClose}>
          {shellOwnText(locale, 'close')}
        </button>
      </aside>
    </div>
  );
}
