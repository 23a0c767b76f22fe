import { useLanguage } from '../../i18n/LanguageProvider';

const namedSeverities: ReadonlySet<string> = new Set(['critical', 'high', 'medium', 'low']);

// A coloured dot whose word is its tooltip and its spoken name.
export function SeverityDot({ severity }: { severity: string }) {
  const { text } = useLanguage();
  const level = namedSeverities.has(severity) ? severity : 'info';
  const word = text(`severity.${level}`);
  return (
    <span
      className={`severity-dot severity-dot-${level}`}
      role="img"
      aria-label={word}
      title={word}
    />
  );
}
