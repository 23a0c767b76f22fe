import { useLanguage } from '../i18n/LanguageProvider';
import { shellOwnText } from './shellOwnTexts';

// Both logos are in the page; the theme's style sheet shows the one that fits.
export function BrandLogo({ className }: { className: string }) {
  const { locale } = useLanguage();
  const alt = shellOwnText(locale, 'logoAlt');
  return (
    <>
      <img
        className={`${className} logo-for-light`}
        src="/brand/telvora-lite-light-transparent.png"
        alt={alt}
      />
      <img
        className={`${className} logo-for-dark`}
        src="/brand/telvora-lite-dark-transparent.png"
        alt={alt}
      />
    </>
  );
}
