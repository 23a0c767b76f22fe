// The geometry of the health-score trend: drawing units of a 1000 × 220 area that the page
// stretches to its width.
import type { ScanHistoryEntry } from '../../model/scanHistory';
import { healthTone, type HealthTone } from '../operationsFrame/operationsFigures';

export const chartWidth = 1000;
export const chartHeight = 220;
const margin = { top: 22, right: 28, bottom: 42, left: 42 };
const plotWidth = chartWidth - margin.left - margin.right;
export const plotLeft = margin.left;
export const plotRight = margin.left + plotWidth;
const plotHeight = chartHeight - margin.top - margin.bottom;
const pointLimit = 12;
const scoreLabelLift = 12;
const scoreLabelTop = 14;
const gridLabelGap = 10;
export const axisLabelY = 206;

export type LabelAnchor = 'start' | 'middle' | 'end';

export interface TrendPoint {
  entry: ScanHistoryEntry;
  x: number;
  y: number;
  band: HealthTone;
  scoreLabelY: number;
  axisAnchor: LabelAnchor;
}

export interface GridLine {
  value: number;
  y: number;
}

export interface TrendChart {
  points: TrendPoint[];
  low: number;
  high: number;
  gridLines: GridLine[];
  gridLabelX: number;
  // Last score minus first, once there are two points to compare.
  change: number | null;
}

function anchorOf(index: number, count: number): LabelAnchor {
  // A lone point sits in the middle, where its label has room on both sides.
  if (count === 1) return 'middle';
  if (index === 0) return 'start';
  if (index === count - 1) return 'end';
  return 'middle';
}

// Entries arrive newest first; the chart reads left to right, oldest to newest.
export function trendChart(entries: readonly ScanHistoryEntry[]): TrendChart {
  const shown = entries.slice(0, pointLimit).reverse();
  const scores = shown.map((entry) => entry.healthScore);
  // 70 and 90 always take part, so the band edges stay in view.
  const low = Math.max(0, Math.floor(Math.min(...scores, 70) / 5) * 5 - 5);
  const high = Math.min(100, Math.ceil(Math.max(...scores, 90) / 5) * 5 + 5);
  const span = Math.max(1, high - low);
  const yOf = (value: number) => margin.top + ((high - value) / span) * plotHeight;
  const count = shown.length;
  const points = shown.map((entry, index): TrendPoint => {
    const x =
      count === 1 ? margin.left + plotWidth / 2 : margin.left + (index / (count - 1)) * plotWidth;
    const y = yOf(entry.healthScore);
    return {
      entry,
      x,
      y,
      band: healthTone(entry.healthScore),
      scoreLabelY: Math.max(scoreLabelTop, y - scoreLabelLift),
      axisAnchor: anchorOf(index, count),
    };
  });
  const gridLines = [0, 1, 2, 3, 4].map((k) => {
    const value = Math.round(high - (k / 4) * span);
    return { value, y: yOf(value) };
  });
  const first = shown[0];
  const last = shown[count - 1];
  return {
    points,
    low,
    high,
    gridLines,
    gridLabelX: margin.left - gridLabelGap,
    change: count >= 2 && first && last ? last.healthScore - first.healthScore : null,
  };
}

// The polyline through the points, in drawing units.
export function trendLine(points: readonly TrendPoint[]): string | null {
  if (points.length < 2) return null;
  return points.map((point) => `${point.x},${point.y}`).join(' ');
}
