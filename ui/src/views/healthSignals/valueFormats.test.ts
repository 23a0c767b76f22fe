import { describe, expect, it } from 'vitest';
import type { TextValues } from '../../i18n/lookUpText';
import {
  formatAddressList,
  formatBytesAsGigabytes,
  formatClock,
  formatDays,
  formatDuration,
  formatEventTime,
  formatGigabytes,
  formatIpv4List,
  formatMediumDateTime,
  formatNumber,
  formatPercent,
  formatText,
  formatTpm,
  formatYesNo,
  roundedDecimal,
} from './valueFormats';

// The dictionary stands in as "key{values}", so a test sees which key and which values.
const text = (key: string, values?: TextValues) =>
  values ? `${key}${JSON.stringify(values)}` : key;

// Everything a collector might put where a number or a text belongs, other than the thing itself.
const mistyped: unknown[] = [undefined, null, Number.NaN, Infinity, {}, [], true, 'twelve'];
const forbidden = /undefined|NaN|null|\[object Object\]|Infinity|^$/;

describe('decimal rounding', () => {
  it.each([
    [20.05, 1, '20.1'],
    [20.04, 1, '20'],
    [1.005, 2, '1.01'],
    [2.675, 2, '2.68'],
    [0.05, 1, '0.1'],
    [-0.04, 1, '0'],
    [-2.45, 1, '-2.5'],
    [99.95, 1, '100'],
    [9.96, 1, '10'],
    [1e-7, 1, '0'],
    [1e21, 0, '1000000000000000000000'],
  ])('%s to %s decimals reads %s (".0" trimmed)', (value, decimals, expected) => {
    expect(roundedDecimal(value, decimals).replace(/\.0$/, '')).toBe(expected);
  });

  it('moves the decimal point on the text, not by dividing', () => {
    expect(roundedDecimal(2550, 1, -3)).toBe('2.6');
    expect(roundedDecimal(5, 3, -3)).toBe('0.005');
    expect(roundedDecimal(999.6, 0)).toBe('1000');
  });
});

describe('number formats', () => {
  it.each([
    [12_345, '12 s'],
    [2_500, '2.5 s'],
    [999.6, '1000 ms'],
    [999.4, '999 ms'],
    [0, '0 ms'],
    [1_000, '1 s'],
    [9_960, '10 s'],
    [9_949, '9.9 s'],
    [10_500, '11 s'],
    [214_600, '215 s'],
  ])('duration %s ms reads %s', (ms, expected) => {
    expect(formatDuration(ms)).toBe(expected);
  });

  it.each([
    [20, '20%'],
    [20.04, '20%'],
    [20.06, '20.1%'],
    [20.05, '20.1%'],
    [0, '0%'],
    [93.4, '93.4%'],
  ])('percent %s reads %s', (value, expected) => {
    expect(formatPercent(value)).toBe(expected);
  });

  it.each([
    [953.2, '953.2 GB'],
    [216, '216 GB'],
    [9.75, '9.8 GB'],
  ])('gigabytes %s read %s', (value, expected) => {
    expect(formatGigabytes(value)).toBe(expected);
  });

  it.each([
    [68_719_476_736, '64.0 GB'],
    [137_438_953_472, '128 GB'],
    [17_179_869_184, '16.0 GB'],
    [1_023_490_706_636, '953 GB'],
    [0.5 * 1024 ** 3, '0.5 GB'],
    // 99.96 GB rounds to 100.0: shown as a figure of 100 GB and more.
    [99.96 * 1024 ** 3, '100 GB'],
  ])('memory of %s bytes reads %s', (bytes, expected) => {
    expect(formatBytesAsGigabytes(bytes)).toBe(expected);
  });

  it('writes clock, counts and days as the collector wrote them', () => {
    expect(formatClock(2100)).toBe('2100 MHz');
    expect(formatNumber(136)).toBe('136');
    expect(formatNumber(0)).toBe('0');
    expect(formatDays(1.1, text)).toBe('healthSignals.days{"count":1.1}');
    expect(formatDays(0, text, 'systemInfo.days')).toBe('systemInfo.days{"count":0}');
  });

  it('shows "—" for every missing or mistyped number, never a JavaScript word', () => {
    const formats = [
      formatDuration,
      formatPercent,
      formatGigabytes,
      formatBytesAsGigabytes,
      formatClock,
      formatNumber,
      (value: unknown) => formatDays(value, text),
    ];
    for (const format of formats) {
      for (const value of mistyped) {
        expect(format(value), `${format.name}(${String(value)})`).toBe('—');
      }
    }
  });
});

describe('text formats', () => {
  it('trims text, accepts numbers as text, and shows "—" for blanks and other kinds', () => {
    expect(formatText('  C:  ')).toBe('C:');
    expect(formatText(19045)).toBe('19045');
    for (const value of ['', '   ', undefined, null, {}, [], false, Number.NaN]) {
      expect(formatText(value)).toBe('—');
    }
  });

  it('says yes, no, or unknown when the value is not a boolean', () => {
    expect(formatYesNo(true, text)).toBe('common.yes');
    expect(formatYesNo(false, text)).toBe('common.no');
    for (const value of [undefined, null, 'true', 1]) {
      expect(formatYesNo(value, text)).toBe('state.unknown');
    }
  });

  it.each([
    [['10.42.0.10', '10.42.0.11'], '10.42.0.10, 10.42.0.11'],
    ['10.0.0.1', '10.0.0.1'],
    [[167772161, ' ', null, { address: 'x' }, '10.0.0.1'], '167772161, 10.0.0.1'],
    [[], '—'],
    [undefined, '—'],
    [{ address: '10.0.0.1' }, '—'],
  ])('address list %j reads %s', (value, expected) => {
    expect(formatAddressList(value)).toBe(expected);
  });

  it.each([
    [[{ address: '10.42.18.57', prefixLength: 22 }], '10.42.18.57/22'],
    [[{ address: '10.0.0.2' }, '192.168.1.4'], '10.0.0.2, 192.168.1.4'],
    [{ address: '10.0.0.3', prefixLength: 24 }, '10.0.0.3/24'],
    ['172.16.0.9', '172.16.0.9'],
    [[{ prefixLength: 24 }, { address: null }, 42, ''], '—'],
    [[], '—'],
    [null, '—'],
  ])('IPv4 list %j reads %s', (value, expected) => {
    expect(formatIpv4List(value)).toBe(expected);
  });

  it('writes times in the locale, keeps text that is not a time, and "—" for the rest', () => {
    const time = '2026-12-15T00:55:54.698Z';
    expect(formatEventTime(time, 'en')).toBe(new Date(time).toLocaleString('en'));
    expect(formatEventTime(time, 'fr')).toBe(new Date(time).toLocaleString('fr'));
    expect(formatEventTime('last Tuesday-ish', 'en')).toBe('last Tuesday-ish');
    expect(formatMediumDateTime('soon', 'fr')).toBe('soon');
    expect(formatMediumDateTime(time, 'en')).toBe(
      new Date(time).toLocaleString('en', { dateStyle: 'medium', timeStyle: 'short' }),
    );
    for (const value of [undefined, null, '', 1734224154698, {}]) {
      expect(formatEventTime(value, 'en')).toBe('—');
      expect(formatMediumDateTime(value, 'en')).toBe('—');
    }
  });
});

describe('TPM', () => {
  it.each([
    [true, '2.0, 0, 1.38', true, '2.0 · systemInfo.ready'],
    [true, ' 1.2 ,x', false, '1.2 · systemInfo.notReady'],
    [true, undefined, true, 'systemInfo.ready'],
    [true, ', 0', true, 'systemInfo.ready'],
    [true, '2.0', null, '2.0 · state.unknown'],
    [false, '2.0', true, 'systemInfo.notPresent'],
    [null, '2.0', true, 'state.unknown'],
    ['true', '2.0', true, 'state.unknown'],
  ])('present %j, version %j, ready %j reads %s', (present, version, ready, expected) => {
    expect(formatTpm(present, version, ready, text)).toBe(expected);
  });
});

it('never writes a JavaScript word whatever the value', () => {
  const formats = [
    formatDuration,
    formatPercent,
    formatBytesAsGigabytes,
    formatText,
    formatAddressList,
    formatIpv4List,
    (value: unknown) => formatEventTime(value, 'en'),
    (value: unknown) => formatTpm(true, value, value, text),
  ];
  for (const format of formats) {
    for (const value of [...mistyped, [null], [undefined], [{}], { address: {} }, [[]]]) {
      expect(format(value)).not.toMatch(forbidden);
    }
  }
});
