import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import { LanguageProvider } from '../../../i18n/LanguageProvider';
import type { Locale } from '../../../i18n/locales';
import type { AnalysisResult } from '../../../model/analysisRecords';
import { ShellContext, type ShellAccess } from '../../../shell/ShellContext';
import { ReliabilityPanel } from './ReliabilityPanel';

const shell = {
  state: {},
  operations: { selectProblem: () => undefined },
} as unknown as ShellAccess;

function shownText(rawData: unknown, locale: Locale = 'en'): string {
  const scan = {
    scanId: 'scan-1',
    signals: [
      { id: 'applications.reliability', source: 'applications', name: 'x', status: 'ok', rawData },
    ],
    diagnoses: [],
    problems: [],
  } as unknown as AnalysisResult;
  return renderToStaticMarkup(
    <LanguageProvider initialLocale={locale}>
      <ShellContext.Provider value={shell}>
        <ReliabilityPanel scan={scan} />
      </ShellContext.Provider>
    </LanguageProvider>,
  )
    .replace(/<[^>]+>/g, ' ')
    .replace(/\s+/g, ' ');
}

describe('application reliability panel', () => {
  it('shows two applications that failed once each as stable context', () => {
    const shown = shownText({
      crashCount: 1,
      hangCount: 1,
      affectedApplicationCount: 2,
      applications: [
        { applicationName: 'OUTLOOK.EXE', failureCount: 1, crashCount: 1 },
        { failureCount: 1, hangCount: 1, latestFaultingModule: 'ntdll.dll' },
      ],
    });
    expect(shown).toContain('Stable');
    expect(shown).not.toContain('Review');
    expect(shown).not.toMatch(/Recurring(?! applications)/);
    expect(shown).toContain('Last 7 days');
    expect(shown).toMatch(/Crashes 1 Hangs 1 Affected applications 2 Recurring applications 0/);
    expect(shown).toContain('OUTLOOK.EXE');
    expect(shown).toContain('Unknown application');
    expect(shown).toContain('No faulting module reported');
    expect(shown).toContain('Faulting module: ntdll.dll');
    expect(shown).not.toMatch(/undefined|NaN|null/);
  });

  it('lists the first six failing applications, recurring ones marked', () => {
    const applications = Array.from({ length: 8 }, (_unused, index) => ({
      applicationName: `app${index}.exe`,
      failureCount: index === 0 ? 3 : 1,
    }));
    const shown = shownText({ applications }, 'fr');
    expect(shown).toContain('À vérifier');
    expect(shown).toContain('Récurrent');
    expect(shown).toContain('app5.exe');
    expect(shown).not.toContain('app6.exe');
  });

  it('says when the scan has no reliability data', () => {
    expect(shownText(undefined)).toContain(
      'Application reliability data is not available in this scan.',
    );
  });
});
