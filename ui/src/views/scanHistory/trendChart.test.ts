import { describe, expect, it } from 'vitest';
import { historyOfScores } from './historyFixtures';
import { trendChart, trendLine } from './trendChart';

describe('trend chart', () => {
  // Scores are given newest first, as the store lists them.
  it.each([
    ['all scores of 95', [95, 95, 95], 65, 100],
    ['a fall from 95 to 65', [65, 95], 60, 100],
    ['scores inside 70..90', [80, 75], 65, 95],
    ['a score of 0', [0, 50], 0, 95],
    ['a score of 100', [100], 65, 100],
    ['scores off the five grid', [72, 91], 65, 100],
    ['a score of 3', [3], 0, 95],
  ])('keeps 70 and 90 in range for %s', (_, scores, low, high) => {
    const chart = trendChart(historyOfScores(scores));
    expect([chart.low, chart.high]).toEqual([low, high]);
  });

  it('puts a lone point in the middle of the plot', () => {
    const [point, ...others] = trendChart(historyOfScores([88])).points;
    expect(others).toEqual([]);
    expect(point?.x).toBe(507);
    expect(point?.axisAnchor).toBe('middle');
    expect(trendLine(trendChart(historyOfScores([88])).points)).toBeNull();
  });

  it('draws the 12 newest of 30 entries, oldest on the left, across the plot', () => {
    const scores = Array.from({ length: 30 }, (_, index) => 60 + index);
    const chart = trendChart(historyOfScores(scores));
    expect(chart.points.map((point) => point.entry.healthScore)).toEqual([
      71, 70, 69, 68, 67, 66, 65, 64, 63, 62, 61, 60,
    ]);
    expect(chart.points[0]?.x).toBe(42);
    expect(chart.points[11]?.x).toBe(972);
    expect(chart.points.map((point) => point.axisAnchor)).toEqual([
      'start',
      ...Array<string>(10).fill('middle'),
      'end',
    ]);
    expect(chart.change).toBe(-11);
  });

  it('places scores between the top and bottom of the plot', () => {
    // Range 60..100: a span of 40 over 156 units from y = 22.
    const chart = trendChart(historyOfScores([65, 100]));
    expect(chart.points.map((point) => [point.x, point.y])).toEqual([
      [42, 22],
      [972, 158.5],
    ]);
    expect(trendLine(chart.points)).toBe('42,22 972,158.5');
    expect(chart.change).toBe(-35);
  });

  it('draws five grid lines from the top of the range down, at rounded values', () => {
    const even = trendChart(historyOfScores([65, 100]));
    expect(even.gridLines).toEqual([
      { value: 100, y: 22 },
      { value: 90, y: 61 },
      { value: 80, y: 100 },
      { value: 70, y: 139 },
      { value: 60, y: 178 },
    ]);
    expect(even.gridLabelX).toBe(32);
    // Range 65..100: quarters of 35 fall between whole scores; 82.5 goes up.
    const uneven = trendChart(historyOfScores([95]));
    expect(uneven.gridLines.map((line) => line.value)).toEqual([100, 91, 83, 74, 65]);
  });

  it('writes a score 12 units above its point but never above y = 14', () => {
    const chart = trendChart(historyOfScores([100, 70]));
    const [low, top] = chart.points;
    expect(top?.y).toBe(22);
    expect(top?.scoreLabelY).toBe(14);
    expect(low?.scoreLabelY).toBe((low?.y ?? 0) - 12);
  });

  it('colours each point by its band', () => {
    const chart = trendChart(historyOfScores([90, 89, 75, 74]));
    expect(chart.points.map((point) => point.band)).toEqual([
      'critical',
      'warning',
      'warning',
      'healthy',
    ]);
  });
});
