import { expect, it } from 'vitest';
import { roundedPercent } from './roundedPercent';

it.each([
  [87.6, 88],
  [87.5, 88],
  [87.4, 87],
  [99.3, 99],
  [0, 0],
  [100, 100],
  [Number.NaN, null],
  [Number.POSITIVE_INFINITY, null],
  ['88', null],
  [undefined, null],
  [null, null],
])('confidence %j shows as %j', (value, shown) => {
  expect(roundedPercent(value)).toBe(shown);
});
