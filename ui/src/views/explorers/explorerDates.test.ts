import { describe, expect, it } from 'vitest';
import { dateTimeText, driverDateText, visibleLineOf } from './explorerDates';

describe('explorer dates', () => {
  it('shows a text that is no date as it was collected', () => {
    expect(dateTimeText('last Tuesday', 'en')).toBe('last Tuesday');
    expect(driverDateText('20240115', 'fr')).toBe('20240115');
  });

  it('shows a driver date as the day Windows recorded, in either language', () => {
    expect(driverDateText('2006-06-21T00:00:00.000Z', 'en')).toBe('Jun 21, 2006');
    expect(driverDateText('2006-06-21T00:00:00.000Z', 'fr')).toBe('21 juin 2006');
  });

  it('adds the collection time to the visible count only when there is one', () => {
    expect(visibleLineOf('12 shown', '', 'en')).toBe('12 shown');
    expect(visibleLineOf('12 shown', 'soon', 'en')).toBe('12 shown · soon');
    expect(visibleLineOf('12 shown', '2026-03-04T12:00:00Z', 'en')).toMatch(
      /^12 shown · Mar 4, 2026, \d{1,2}:\d{2}\s?[AP]M$/,
    );
  });
});
