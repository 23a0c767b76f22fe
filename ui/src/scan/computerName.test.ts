import { expect, it } from 'vitest';
import { normalizeComputerName } from './computerName';

it.each([
  [' LocalHost ', 'localhost'],
  ['.', 'localhost'],
  ['127.0.0.1', 'localhost'],
  ['', 'localhost'],
  [null, 'localhost'],
  [' PC-Client-042 ', 'pc-client-042'],
])('normalises %s to %s', (name, expected) => {
  expect(normalizeComputerName(name)).toBe(expected);
});
