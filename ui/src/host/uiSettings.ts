// Theme and language, kept by the host so they outlive the window's private browser profile.
import { invokeHostCommand } from './hostClient';

export type UiSettingKey = 'telvora.theme' | 'telvora.locale';

export interface UiSettings {
  theme: string | null;
  locale: string | null;
}

export async function getUiSettings(): Promise<UiSettings> {
  try {
    return await invokeHostCommand<UiSettings>('get_ui_settings');
  } catch {
    return { theme: null, locale: null };
  }
}

export function setUiSetting(key: UiSettingKey, value: string): void {
  // A setting that cannot be stored still applies to this window.
  invokeHostCommand<null>('set_ui_setting', { key, value }).catch(() => undefined);
}
