// The health score of the last scans as a line. Lines are drawn in an SVG stretched to the
// width; the points and every text are drawn over it in HTML, placed in the same units, so
// that they keep their shape and size whatever the stretch.
import type { CSSProperties } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import type { ScanHistoryEntry } from '../../model/scanHistory';
import { operationsDateTime } from '../operationsFrame/operationsFigures';
import { OperationsSection } from '../operationsFrame/OperationsSection';
import { axisTime } from './historyTime';
import { deltaTone, signedDelta } from './scoreFigures';
import {
  axisLabelY,
  chartHeight,
  chartWidth,
  plotLeft,
  plotRight,
  trendChart,
  trendLine,
  type LabelAnchor,
  type TrendPoint,
} from './trendChart';

// A place in drawing units as a position over the chart.
function at(x: number, y: number): CSSProperties {
  return { left: `${(x / chartWidth) * 100}%`, top: `${(y / chartHeight) * 100}%` };
}

export function ScoreTrendChart({ entries }: { entries: readonly ScanHistoryEntry[] }) {
  const { locale, text } = useLanguage();
  const chart = trendChart(entries);
  const line = trendLine(chart.points);
  const change = chart.change;
  return (
    <OperationsSection
      title={text('history.scoreTrend')}
      subtitle={text('history.scoreTrendSubtitle', { count: chart.points.length })}
      trailing={
        change === null ? null : (
          <span className="history-trend-change">
            {text('history.change')}{' '}
            <strong className={`ops-text-${deltaTone(change)}`}>{signedDelta(change)}</strong>
          </span>
        )
      }
    >
      <div className="history-chart" role="img" aria-label={text('history.scoreTrend')}>
        <svg
          className="history-chart-lines"
          viewBox={`0 0 ${chartWidth} ${chartHeight}`}
          preserveAspectRatio="none"
          aria-hidden="true"
          focusable="false"
        >
          {chart.gridLines.map((grid) => (
            <line
              key={grid.value}
              className="history-chart-grid"
              x1={plotLeft}
              x2={plotRight}
              y1={grid.y}
              y2={grid.y}
              vectorEffect="non-scaling-stroke"
            />
          ))}
          {line && (
            <polyline
              className="history-chart-line"
              points={line}
              vectorEffect="non-scaling-stroke"
            />
          )}
        </svg>
        {chart.gridLines.map((grid) => (
          <span
            key={grid.value}
            className="history-chart-label history-chart-grid-label"
            style={at(chart.gridLabelX, grid.y)}
          >
            {grid.value}
          </span>
        ))}
        {chart.points.map((point) => (
          <span key={point.entry.scanId}>
            <span
              className={`history-chart-point history-point-${point.band}`}
              style={at(point.x, point.y)}
              title={`${operationsDateTime(point.entry.finishedAt, locale)} · ${point.entry.healthScore}/100`}
            />
            <span
              className="history-chart-label history-chart-score"
              style={at(point.x, point.scoreLabelY)}
            >
              {point.entry.healthScore}
            </span>
            <AxisLabel point={point} />
          </span>
        ))}
      </div>
    </OperationsSection>
  );
}

function AxisLabel({ point }: { point: TrendPoint }) {
  const { locale } = useLanguage();
  const time = axisTime(point.entry.finishedAt, locale);
  if (!time) return null;
  return (
    <span
      className={`history-chart-label history-chart-axis ${anchorClass[point.axisAnchor]}`}
      style={at(point.x, axisLabelY)}
    >
      <span>{time[0]}</span>
      <span>{time[1]}</span>
    </span>
  );
}

const anchorClass: Record<LabelAnchor, string> = {
  start: 'history-anchor-start',
  middle: 'history-anchor-middle',
  end: 'history-anchor-end',
};
