import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useState,
  type ReactNode,
} from 'react';
import { setUiSetting } from '../host/uiSettings';
import { dictionary } from './dictionary';
import type { Locale } from './locales';
import { lookUpText, type TextValues } from './lookUpText';

export interface LanguageAccess {
  locale: Locale;
  setLocale: (locale: Locale) => void;
  text: (key: string, values?: TextValues) => string;
}

const LanguageContext = createContext<LanguageAccess | null>(null);

export function LanguageProvider({
  initialLocale,
  children,
}: {
  initialLocale: Locale;
  children: ReactNode;
}) {
  const [locale, setLocaleState] = useState<Locale>(initialLocale);

  useEffect(() => {
    document.documentElement.lang = locale;
  }, [locale]);

  const setLocale = useCallback((next: Locale) => {
    setLocaleState(next);
    setUiSetting('telvora.locale', next);
  }, []);

  const access = useMemo<LanguageAccess>(
    () => ({
      locale,
      setLocale,
      text: (key, values) => lookUpText(dictionary, locale, key, values),
    }),
    [locale, setLocale],
  );
  return <LanguageContext.Provider value={access}>{children}</LanguageContext.Provider>;
}

export function useLanguage(): LanguageAccess {
  const access = useContext(LanguageContext);
  if (!access) throw new Error('useLanguage needs a LanguageProvider.');
  return access;
}
