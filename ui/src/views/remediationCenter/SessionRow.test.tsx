import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import { LanguageProvider } from '../../i18n/LanguageProvider';
import type { Locale } from '../../i18n/locales';
import type { RemediationSession } from '../../remediation/remediationRecords';
import { session } from '../remediationActions/sessionFixtures';
import { SessionRow } from './SessionRow';

function summary(entry: RemediationSession, locale: Locale): string {
  const markup = renderToStaticMarkup(
    <LanguageProvider initialLocale={locale}>
      <SessionRow session={entry} plans={[]} initiallyExpanded={false} />
    </LanguageProvider>,
  );
  const line = /<summary>(.*)<\/summary>/s.exec(markup)?.[1] ?? '';
  return line.replace(/<[^>]+>/g, ' ').replace(/\s+/g, ' ');
}

const recordedBy = { account: 'CONTOSO\\jdoe', computer: 'HELPDESK-07' };

describe('a stored session row', () => {
  it.each([
    ['en', 'Run by CONTOSO\\jdoe on HELPDESK-07'],
    ['fr', 'Exécutée par CONTOSO\\jdoe sur HELPDESK-07'],
  ] as const)('in %s, says who ran it', (locale, sentence) => {
    expect(summary(session({ status: 'succeeded', recordedBy }), locale)).toContain(sentence);
  });

  it('says nothing of a session stored before the team store', () => {
    const shown = summary(session({ status: 'succeeded' }), 'en');
    expect(shown).toContain('componentStore.restoreHealth');
    expect(shown).not.toMatch(/Run by|undefined/);
  });
});
