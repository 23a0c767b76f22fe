import { expect, it } from 'vitest';
import { categoryWords } from './categoryWords';

it.each([
  ['windowsUpdate', 'Windows Update'],
  ['component_store', 'Component Store'],
  ['wmi-health', 'Wmi Health'],
  ['storage', 'Storage'],
  ['bootAndLogon', 'Boot And Logon'],
  ['WMI', 'WMI'],
  ['a__b', 'A B'],
  ['', '—'],
  ['-_', '—'],
  [undefined, '—'],
  [42, '—'],
])('category %j reads %j', (category, words) => {
  expect(categoryWords(category)).toBe(words);
});
