// How the operations pages write a scan's figures: its duration, its health band colour and
// its date, the same way in the context strip and in the session lists.
import type { Locale } from '../../i18n/locales';

export type HealthTone = 'healthy' | 'warning' | 'critical';

export function healthTone(score: number): HealthTone {
  if (score >= 90) return 'healthy';
  if (score >= 75) return 'warning';
  return 'critical';
}

// "850 ms" under a second, else seconds with one decimal where a whole number drops its ".0".
export function scanDurationText(durationMs: unknown): string {
  if (typeof durationMs !== 'number' || !Number.isFinite(durationMs) || durationMs < 0) return '—';
  if (durationMs < 1000) return `${Math.round(durationMs)} ms`;
  const tenths = Math.floor(durationMs / 100 + 0.5);
  return `${(tenths / 10).toFixed(1).replace('.0', '')} s`;
}

const dateTimeFormats: Record<Locale, Intl.DateTimeFormat> = {
  en: new Intl.DateTimeFormat('en-US', { dateStyle: 'medium', timeStyle: 'short' }),
  fr: new Intl.DateTimeFormat('fr-FR', { dateStyle: 'medium', timeStyle: 'short' }),
};

// A stored time that does not parse is shown as stored; a missing one as "—".
export function operationsDateTime(written: unknown, locale: Locale): string {
  if (typeof written !== 'string' || written.trim() === '') return '—';
  const time = Date.parse(written);
  return Number.isNaN(time) ? written : dateTimeFormats[locale].format(time);
}
