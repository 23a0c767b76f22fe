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
import {
  darkSchemeQuery,
  readThemePreference,
  resolveTheme,
  type ResolvedTheme,
  type ThemePreference,
} from './themePreference';

export interface ThemeAccess {
  preference: ThemePreference;
  resolvedTheme: ResolvedTheme;
  setPreference: (preference: ThemePreference) => void;
}

const ThemeContext = createContext<ThemeAccess | null>(null);

function systemIsDark(): boolean {
  return typeof window.matchMedia === 'function' && window.matchMedia(darkSchemeQuery).matches;
}

export function ThemeProvider({
  storedPreference,
  children,
}: {
  storedPreference: string | null;
  children: ReactNode;
}) {
  const [preference, setPreferenceState] = useState<ThemePreference>(() =>
    readThemePreference(storedPreference),
  );
  const [systemDark, setSystemDark] = useState(systemIsDark);

  useEffect(() => {
    if (typeof window.matchMedia !== 'function') return;
    const query = window.matchMedia(darkSchemeQuery);
    const follow = () => setSystemDark(query.matches);
    query.addEventListener('change', follow);
    return () => query.removeEventListener('change', follow);
  }, []);

  const resolvedTheme = resolveTheme(preference, systemDark);
  useEffect(() => {
    const root = document.documentElement;
    root.setAttribute('data-theme', resolvedTheme);
    root.setAttribute('data-theme-preference', preference);
    root.style.colorScheme = resolvedTheme;
  }, [preference, resolvedTheme]);

  const setPreference = useCallback((next: ThemePreference) => {
    setPreferenceState(next);
    setUiSetting('telvora.theme', next);
  }, []);

  const access = useMemo(
    () => ({ preference, resolvedTheme, setPreference }),
    [preference, resolvedTheme, setPreference],
  );
  return <ThemeContext.Provider value={access}>{children}</ThemeContext.Provider>;
}

export function useTheme(): ThemeAccess {
  const access = useContext(ThemeContext);
  if (!access) throw new Error('useTheme needs a ThemeProvider.');
  return access;
}
