import { expect, it } from 'vitest';
import { ringReading } from './ringReading';

it.each([
  [72, true, { shown: '72', filled: 0.72 }],
  [0, true, { shown: '0', filled: 0 }],
  [100, true, { shown: '100', filled: 1 }],
  // 20 collectors expected and none completed: the engine says unusable, the score is moot.
  [100, false, { shown: '—', filled: 0 }],
  [Number.NaN, true, { shown: '—', filled: 0 }],
])('score %s, usable %s, reads %j', (score, usable, reading) => {
  expect(ringReading(score, usable)).toEqual(reading);
});
