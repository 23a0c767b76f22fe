import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { startEngine } from './engine/telvoraEngine';
import { warmEngineWhenIdle } from './engine/warmEngine';
import { preloadSectionViews } from './views/lazySectionView';
import { setSessionToken } from './host/hostClient';
import { connectHostEvents } from './host/hostEvents';
import { takeSessionToken } from './host/sessionToken';
import { getUiSettings } from './host/uiSettings';
import { LanguageProvider } from './i18n/LanguageProvider';
import { startingLocale } from './i18n/locales';
import { Shell } from './shell/Shell';
import { ThemeProvider } from './theme/ThemeProvider';
import './styles/shell.css';

function sessionStorageOrNull(): Storage | null {
  try {
    return window.sessionStorage;
  } catch {
    return null;
  }
}

async function start(): Promise<void> {
  setSessionToken(takeSessionToken(window.location, window.history, sessionStorageOrNull()));
  // The engine compiles while the page starts; a failure to load it comes back to the first
  // operation that needs it, as that operation's error.
  startEngine().then(warmEngineWhenIdle, () => undefined);
  // The views' scripts arrive while the user looks at the first screen.
  if (typeof window.requestIdleCallback === 'function')
    window.requestIdleCallback(preloadSectionViews, { timeout: 3000 });
  else setTimeout(preloadSectionViews, 500);
  connectHostEvents();
  const settings = await getUiSettings();
  const root = document.getElementById('root');
  if (!root) return;
  createRoot(root).render(
    <StrictMode>
      <ThemeProvider storedPreference={settings.theme}>
        <LanguageProvider initialLocale={startingLocale(settings.locale, navigator.language)}>
          <Shell />
        </LanguageProvider>
      </ThemeProvider>
    </StrictMode>,
  );
}

void start();
