import { useLanguage } from '../../i18n/LanguageProvider';
import type { KeyFigure } from './keyFigures';

export function KeyFigures({ figures }: { figures: readonly KeyFigure[] }) {
  const { text } = useLanguage();
  return (
    <dl className="hs-key-figures">
      {figures.map((figure) => (
        <div className="card hs-key-figure" key={figure.labelKey}>
          <dt>{text(figure.labelKey)}</dt>
          <dd className={figure.monospace ? 'hs-mono' : undefined}>{figure.value}</dd>
        </div>
      ))}
    </dl>
  );
}
