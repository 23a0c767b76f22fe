import { useLanguage } from '../../i18n/LanguageProvider';
import { useTheme } from '../../theme/ThemeProvider';
import { nextThemePreference } from '../../theme/themePreference';
import { Icon } from '../icons/Icon';

export function ThemeButton({ disabled }: { disabled: boolean }) {
  const { text } = useLanguage();
  const { preference, resolvedTheme, setPreference } = useTheme();
  const label = `${text('theme.label')}: ${text(`theme.${preference}`)}`;
  const icon = preference === 'system' ? 'monitor' : resolvedTheme === 'dark' ? 'moon' : 'sun';
  return (
    <button
      type="button"
      className="icon-button"
      aria-label={label}
      title={label}
      disabled={disabled}
      onClick={() => setPreference(nextThemePreference(preference))}
    >
      <Icon name={icon} />
    </button>
  );
}
