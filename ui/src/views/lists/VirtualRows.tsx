// A list that draws only the rows on screen once it is long, so thousands of events or signals
// stay fast. Short lists render every row (nothing to gain, and simpler for assistive
// technology). The list keeps its semantics: a <ul> of <li>, with aria-setsize/aria-posinset on
// the drawn rows so screen readers still announce "n of total". Rows stay ordinary focusable
// elements; the browser scrolls a focused row into view.
import { useVirtualizer } from '@tanstack/react-virtual';
import { useRef, type ReactNode } from 'react';

// Below this many rows every row is drawn.
export const virtualizeFrom = 200;

interface VirtualRowsProps<Row> {
  rows: readonly Row[];
  rowKey: (row: Row, index: number) => string;
  renderRow: (row: Row, index: number) => ReactNode;
  // A first guess of a row's height in pixels; drawn rows are measured.
  estimatedRowHeight: number;
  className?: string;
  label?: string;
  // Height of the scrolling viewport when virtualized, in pixels.
  viewportHeight?: number;
}

export function VirtualRows<Row>(props: VirtualRowsProps<Row>) {
  if (props.rows.length < virtualizeFrom) {
    return (
      <ul className={props.className} aria-label={props.label}>
        {props.rows.map((row, index) => (
          <li key={props.rowKey(row, index)}>{props.renderRow(row, index)}</li>
        ))}
      </ul>
    );
  }
  return <WindowedRows {...props} />;
}

function WindowedRows<Row>({
  rows,
  rowKey,
  renderRow,
  estimatedRowHeight,
  className,
  label,
  viewportHeight = 640,
}: VirtualRowsProps<Row>) {
  const viewport = useRef<HTMLDivElement>(null);
  const virtualizer = useVirtualizer({
    count: rows.length,
    getScrollElement: () => viewport.current,
    estimateSize: () => estimatedRowHeight,
    overscan: 8,
    getItemKey: (index) => rowKey(rows[index] as Row, index),
  });
  const items = virtualizer.getVirtualItems();
  return (
    <div
      ref={viewport}
      className="virtual-rows-viewport"
      role="region"
      aria-label={label}
      tabIndex={0}
      style={{ maxHeight: viewportHeight, overflowY: 'auto' }}
    >
      <ul
        className={className}
        aria-label={label}
        style={{ position: 'relative', height: virtualizer.getTotalSize(), margin: 0 }}
      >
        {items.map((item) => (
          <li
            key={item.key}
            ref={virtualizer.measureElement}
            data-index={item.index}
            aria-setsize={rows.length}
            aria-posinset={item.index + 1}
            style={{
              position: 'absolute',
              top: 0,
              left: 0,
              right: 0,
              transform: `translateY(${item.start}px)`,
            }}
          >
            {renderRow(rows[item.index] as Row, item.index)}
          </li>
        ))}
      </ul>
    </div>
  );
}
