// An explorer's table: sortable headings that stay at the top of its scrolling box, and rows
// that open their details. Past a few hundred rows only the rows on screen (and a margin) are
// drawn, between two spacer rows that keep the scroll height; the table still announces every
// row through aria-rowcount and aria-rowindex.
import { useVirtualizer } from '@tanstack/react-virtual';
import { useRef, type MouseEvent, type ReactNode, type RefObject } from 'react';
import { virtualizeFrom } from '../lists/VirtualRows';
import type { SortState } from './explorerSort';

export interface ExplorerColumn<Row, Key extends string> {
  id: string;
  header: string;
  // Share of the table's width, in percent.
  width: number;
  sortKey?: Key;
  render: (row: Row) => ReactNode;
}

interface ExplorerTableProps<Row, Key extends string> {
  label: string;
  columns: readonly ExplorerColumn<Row, Key>[];
  rows: readonly Row[];
  rowKey: (row: Row) => string;
  sort: SortState<Key>;
  onSort: (key: Key) => void;
  minWidth: number;
  estimatedRowHeight: number;
  // Rows open their details; the row's first button takes the focus, so that it gets it back
  // when the details close.
  onOpenRow?: (row: Row) => void;
  selectedKey?: string | null;
}

interface BodyProps<Row, Key extends string> extends ExplorerTableProps<Row, Key> {
  viewport: RefObject<HTMLDivElement | null>;
}

export function ExplorerTable<Row, Key extends string>(props: ExplorerTableProps<Row, Key>) {
  const viewport = useRef<HTMLDivElement>(null);
  const { columns, sort } = props;
  return (
    <div
      ref={viewport}
      className="explorer-table-viewport"
      role="region"
      aria-label={props.label}
      tabIndex={0}
    >
      <table
        className="explorer-table"
        style={{ minWidth: props.minWidth }}
        aria-label={props.label}
        aria-rowcount={props.rows.length + 1}
      >
        <colgroup>
          {columns.map((column) => (
            <col key={column.id} style={{ width: `${column.width}%` }} />
          ))}
        </colgroup>
        <thead>
          <tr aria-rowindex={1}>
            {columns.map((column) => {
              const active = column.sortKey !== undefined && column.sortKey === sort.key;
              const sortKey = column.sortKey;
              return (
                <th
                  key={column.id}
                  scope="col"
                  aria-sort={sortKey === undefined ? undefined : active ? sort.direction : 'none'}
                >
                  {sortKey === undefined ? (
                    column.header
                  ) : (
                    <button
                      type="button"
                      className="explorer-sort-button"
                      onClick={() => props.onSort(sortKey)}
                    >
                      {column.header}
                      {active && (
                        <span aria-hidden="true">
                          {sort.direction === 'ascending' ? ' ↑' : ' ↓'}
                        </span>
                      )}
                    </button>
                  )}
                </th>
              );
            })}
          </tr>
        </thead>
        {props.rows.length < virtualizeFrom ? (
          <AllRows {...props} viewport={viewport} />
        ) : (
          <WindowedRows {...props} viewport={viewport} />
        )}
      </table>
    </div>
  );
}

function openerOf<Row>(onOpenRow: ((row: Row) => void) | undefined, row: Row) {
  if (!onOpenRow) return undefined;
  return (event: MouseEvent<HTMLTableRowElement>) => {
    const button = event.currentTarget.querySelector('button');
    if (button && document.activeElement !== button) button.focus();
    onOpenRow(row);
  };
}

function rowClass(opens: boolean, selected: boolean): string | undefined {
  const classes = [opens ? 'explorer-row-opens' : '', selected ? 'explorer-row-selected' : '']
    .filter(Boolean)
    .join(' ');
  return classes || undefined;
}

function AllRows<Row, Key extends string>(props: BodyProps<Row, Key>) {
  return (
    <tbody>
      {props.rows.map((row, index) => {
        const key = props.rowKey(row);
        return (
          <tr
            key={key}
            aria-rowindex={index + 2}
            className={rowClass(Boolean(props.onOpenRow), key === props.selectedKey)}
            onClick={openerOf(props.onOpenRow, row)}
          >
            {props.columns.map((column) => (
              <td key={column.id}>{column.render(row)}</td>
            ))}
          </tr>
        );
      })}
    </tbody>
  );
}

function WindowedRows<Row, Key extends string>(props: BodyProps<Row, Key>) {
  const { rows, rowKey, viewport } = props;
  const virtualizer = useVirtualizer({
    count: rows.length,
    getScrollElement: () => viewport.current,
    estimateSize: () => props.estimatedRowHeight,
    // The first drawing already shows rows, before the box has been measured.
    initialRect: { width: 1200, height: 800 },
    overscan: 12,
    getItemKey: (index) => rowKey(rows[index] as Row),
  });
  const items = virtualizer.getVirtualItems();
  const first = items[0];
  const last = items[items.length - 1];
  // The sticky heading covers the top of the box as much as it shifts the rows down, so the
  // rows the virtualizer counts as on screen are the ones not hidden under it.
  const before = first ? first.start : 0;
  const after = last ? virtualizer.getTotalSize() - last.end : 0;
  const span = props.columns.length;
  return (
    <tbody>
      {before > 0 && (
        <tr aria-hidden="true" className="explorer-spacer">
          <td colSpan={span} style={{ height: before }} />
        </tr>
      )}
      {items.map((item) => {
        const row = rows[item.index] as Row;
        const key = String(item.key);
        return (
          <tr
            key={key}
            ref={virtualizer.measureElement}
            data-index={item.index}
            aria-rowindex={item.index + 2}
            className={rowClass(Boolean(props.onOpenRow), key === props.selectedKey)}
            onClick={openerOf(props.onOpenRow, row)}
          >
            {props.columns.map((column) => (
              <td key={column.id}>{column.render(row)}</td>
            ))}
          </tr>
        );
      })}
      {after > 0 && (
        <tr aria-hidden="true" className="explorer-spacer">
          <td colSpan={span} style={{ height: after }} />
        </tr>
      )}
    </tbody>
  );
}
