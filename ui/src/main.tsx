import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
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
