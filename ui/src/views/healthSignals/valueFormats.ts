// How the health-signal and system information views write collected values. Raw data arrives
// exactly as the collector wrote it, so every format takes `unknown` and answers "—" for a
// value that is missing or of the wrong kind: the page never shows "undefined", "NaN" or "null".
import type { Locale } from '../../i18n/locales';
import type { TextValues } from '../../i18n/lookUpText';

export type TextLookup = (key: string, values?: TextValues) => string;

export const missingValue = '—';

function finiteNumber(value: unknown): value is number {
  return typeof value === 'number' && Number.isFinite(value);
}

// Adds one unit to the last digit of a run of decimal digits ("199" → "200", "99" → "100").
function incrementDigits(digits: string): string {
  const out = digits.split('');
  for (let index = out.length - 1; index >= 0; index -= 1) {
    if (out[index] !== '9') {
      out[index] = String(Number(out[index]) + 1);
      return out.join('');
    }
    out[index] = '0';
  }
  return `1${out.join('')}`;
}

// The plain decimal text of a non-negative number, without exponent ("1e-7" → "0.0000001").
function plainDecimal(magnitude: number): { whole: string; fraction: string } {
  const written = String(magnitude);
  const match = /^(\d+)(?:\.(\d+))?(?:e([+-]\d+))?$/.exec(written);
  if (!match) return { whole: '0', fraction: '' };
  let digits = (match[1] ?? '') + (match[2] ?? '');
  let point = (match[1] ?? '').length + Number(match[3] ?? 0);
  if (point <= 0) {
    digits = '0'.repeat(1 - point) + digits;
    point = 1;
  }
  if (point > digits.length) digits += '0'.repeat(point - digits.length);
  return { whole: digits.slice(0, point), fraction: digits.slice(point) };
}

// Rounds on the number's decimal text, halves away from zero, so 20.05 gives 20.1 and 2.675
// gives 2.68 where binary arithmetic (20.05 * 10 = 200.49999…) would round them down.
// `scale` moves the decimal point first (-3 turns milliseconds into seconds) without dividing.
export function roundedDecimal(value: number, decimals: number, scale = 0): string {
  const { whole, fraction } = plainDecimal(Math.abs(value));
  let digits = whole + fraction;
  let point = whole.length + scale;
  if (point <= 0) {
    digits = '0'.repeat(1 - point) + digits;
    point = 1;
  }
  const wanted = point + decimals;
  if (digits.length < wanted) digits += '0'.repeat(wanted - digits.length);
  let kept = digits.slice(0, wanted);
  if ((digits[wanted] ?? '0') >= '5') {
    kept = incrementDigits(kept);
    if (kept.length > wanted) point += 1;
  }
  const integer = kept.slice(0, point).replace(/^0+(?=\d)/, '');
  const text = decimals > 0 ? `${integer}.${kept.slice(point)}` : integer;
  const zero = /^[0.]+$/.test(text);
  return value < 0 && !zero ? `-${text}` : text;
}

// One decimal, with the ".0" of a whole number left out.
function oneDecimalTrimmed(value: number, scale = 0): string {
  return roundedDecimal(value, 1, scale).replace(/\.0$/, '');
}

export function formatDuration(value: unknown): string {
  if (!finiteNumber(value)) return missingValue;
  if (Math.abs(value) < 1000) return `${roundedDecimal(value, 0)} ms`;
  const seconds =
    Math.abs(value) < 10_000 ? oneDecimalTrimmed(value, -3) : roundedDecimal(value, 0, -3);
  return `${seconds} s`;
}

export function formatPercent(value: unknown): string {
  return finiteNumber(value) ? `${oneDecimalTrimmed(value)}%` : missingValue;
}

export function formatGigabytes(value: unknown): string {
  return finiteNumber(value) ? `${oneDecimalTrimmed(value)} GB` : missingValue;
}

// Installed memory and drive sizes given in bytes: one decimal below 100 GB ("64.0 GB"), none
// from 100 GB. The test is made on the rounded figure, so 99.96 GB reads "100 GB", not "100.0 GB".
export function formatBytesAsGigabytes(value: unknown): string {
  if (!finiteNumber(value)) return missingValue;
  const gigabytes = value / 1024 ** 3;
  const oneDecimal = roundedDecimal(gigabytes, 1);
  if (Math.abs(Number(oneDecimal)) < 100) return `${oneDecimal} GB`;
  return `${roundedDecimal(gigabytes, 0)} GB`;
}

export function formatClock(value: unknown): string {
  return finiteNumber(value) ? `${value} MHz` : missingValue;
}

export function formatNumber(value: unknown): string {
  return finiteNumber(value) ? String(value) : missingValue;
}

// Numbers are accepted where text is expected: a build number or a code may arrive as either.
export function formatText(value: unknown): string {
  if (finiteNumber(value)) return String(value);
  if (typeof value !== 'string') return missingValue;
  const trimmed = value.trim();
  return trimmed === '' ? missingValue : trimmed;
}

export function formatDays(value: unknown, text: TextLookup, key = 'healthSignals.days'): string {
  return finiteNumber(value) ? text(key, { count: value }) : missingValue;
}

export function formatYesNo(value: unknown, text: TextLookup): string {
  if (value === true) return text('common.yes');
  if (value === false) return text('common.no');
  return text('state.unknown');
}

// A list field written as a list, or as one bare value.
function listItems(value: unknown): unknown[] {
  if (Array.isArray(value)) return value;
  return value === undefined || value === null ? [] : [value];
}

// The texts and numbers of an address list, blanks and other kinds left out.
export function addressTexts(value: unknown): string[] {
  return listItems(value)
    .map((item) => formatText(item))
    .filter((item) => item !== missingValue);
}

export function formatAddressList(value: unknown): string {
  const addresses = addressTexts(value);
  return addresses.length > 0 ? addresses.join(', ') : missingValue;
}

function ipv4Entry(item: unknown): string | null {
  if (typeof item === 'string') return item.trim() === '' ? null : item.trim();
  if (typeof item !== 'object' || item === null || Array.isArray(item)) return null;
  const entry = item as Record<string, unknown>;
  const address = formatText(entry.address);
  if (address === missingValue) return null;
  return finiteNumber(entry.prefixLength) ? `${address}/${entry.prefixLength}` : address;
}

export function formatIpv4List(value: unknown): string {
  const entries = listItems(value)
    .map(ipv4Entry)
    .filter((entry): entry is string => entry !== null);
  return entries.length > 0 ? entries.join(', ') : missingValue;
}

function parsedTime(value: string): Date | null {
  const time = Date.parse(value);
  return Number.isNaN(time) ? null : new Date(time);
}

// The locale's default date-and-time form; text that is not a time is shown as written.
export function formatEventTime(value: unknown, locale: Locale): string {
  const written = formatText(value);
  if (typeof value !== 'string' || written === missingValue) return missingValue;
  const time = parsedTime(written);
  return time ? time.toLocaleString(locale) : written;
}

// Medium date and short time ("Dec 15, 2026, 1:54 AM"); text that is not a time as written.
export function formatMediumDateTime(value: unknown, locale: Locale): string {
  const written = formatText(value);
  if (typeof value !== 'string' || written === missingValue) return missingValue;
  const time = parsedTime(written);
  return time ? time.toLocaleString(locale, { dateStyle: 'medium', timeStyle: 'short' }) : written;
}

// "{version} · {readiness}", the version being the first of the comma-separated ones.
export function formatTpm(
  present: unknown,
  version: unknown,
  ready: unknown,
  text: TextLookup,
): string {
  if (present === false) return text('systemInfo.notPresent');
  if (present !== true) return text('state.unknown');
  const readiness =
    ready === true
      ? text('systemInfo.ready')
      : ready === false
        ? text('systemInfo.notReady')
        : text('state.unknown');
  const first = typeof version === 'string' ? (version.split(',')[0] ?? '').trim() : '';
  return first === '' ? readiness : `${first} · ${readiness}`;
}
