import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import { LanguageProvider } from '../../i18n/LanguageProvider';
import type { Signal } from '../../model/analysisRecords';
import { WmiErrorsCard } from './WmiErrorsCard';
import { wmiRecord } from './wmiRecord';

function wmiSignal(rawData: unknown): Signal {
  return { id: 'wmi.health', source: 'wmi', name: 'WMI health', status: 'warning', rawData };
}

describe('WMI error list', () => {
  function listText(errors: unknown[]): string {
    const record = wmiRecord([wmiSignal({ recentErrors: errors })], []);
    return renderToStaticMarkup(
      <LanguageProvider initialLocale="en">
        <WmiErrorsCard errors={record?.recentErrors ?? []} onOpen={() => undefined} />
      </LanguageProvider>,
    );
  }

  it('shows 8 of 12 errors as buttons and counts all 12', () => {
    const errors = Array.from({ length: 12 }, (_, index) => ({
      id: 5858,
      timeCreated: `2026-12-${String(index + 1).padStart(2, '0')}T12:00:00Z`,
      operation: `Operation ${index}`,
    }));
    const markup = listText(errors);
    expect(markup.match(/<button/g)).toHaveLength(8);
    expect(markup).toContain('12 events');
    expect(markup).toContain('Operation 7');
    expect(markup).not.toContain('Operation 8');
  });

  it('falls back to the message, shortens it, and writes a missing id as a dash', () => {
    const markup = listText([{ message: `A ${'very '.repeat(60)}long message` }]);
    expect(markup).toContain('Event —');
    const summary = /inv-error-summary">([^<]*)</.exec(markup)?.[1] ?? '';
    expect(Array.from(summary)).toHaveLength(220);
    expect(summary.endsWith('…')).toBe(true);
    expect(listText([])).toContain('No recent WMI Activity error was collected.');
  });
});
