import { describe, expect, it } from 'vitest';
import { fullMessage, shortMessage } from './eventMessage';

describe('event message in the list', () => {
  it.each([
    ['white space runs made single', '  The  service\n\tstopped.\r\n', 'The service stopped.'],
    ['empty', '', '—'],
    ['only white space', ' \n\t ', '—'],
    ['exactly 220 characters kept whole', 'a'.repeat(220), 'a'.repeat(220)],
    ['221 characters cut to 219 and an ellipsis', 'a'.repeat(221), `${'a'.repeat(219)}…`],
    ['length counted after collapsing', `${'a '.repeat(110)}    `, `${'a '.repeat(109)}a`],
    ['a character never cut in two', `${'a'.repeat(218)}😀😀😀`, `${'a'.repeat(218)}😀…`],
  ])('%s', (_case, message, expected) => {
    expect(shortMessage(message)).toBe(expected);
  });

  it('shows the whole message in the panel, as written', () => {
    const long = `Line one\n    indented ${'x'.repeat(400)}`;
    expect(fullMessage(long)).toBe(long);
    expect(fullMessage('  \n')).toBe('—');
  });
});
