// The search field, the filter buttons when the explorer has some, and the line that says how
// many rows are shown and when the inventory was collected.
import type { ReactNode } from 'react';

interface SearchRowProps {
  query: string;
  placeholder: string;
  onQuery: (query: string) => void;
  visibleLine: string;
  filters?: ReactNode;
}

export function SearchRow({ query, placeholder, onQuery, visibleLine, filters }: SearchRowProps) {
  return (
    <div className="explorer-search-block">
      <div className="explorer-search-row">
        <input
          type="search"
          className="explorer-search"
          value={query}
          placeholder={placeholder}
          aria-label={placeholder}
          onChange={(change) => onQuery(change.target.value)}
        />
        {filters}
      </div>
      <p className="explorer-visible">{visibleLine}</p>
    </div>
  );
}

interface FilterButtonsProps<Filter extends string> {
  filters: readonly Filter[];
  active: Filter;
  labelOf: (filter: Filter) => string;
  onFilter: (filter: Filter) => void;
}

export function FilterButtons<Filter extends string>(props: FilterButtonsProps<Filter>) {
  return (
    <div className="explorer-filters" role="group">
      {props.filters.map((filter) => (
        <button
          key={filter}
          type="button"
          className="explorer-filter"
          aria-pressed={filter === props.active}
          onClick={() => props.onFilter(filter)}
        >
          {props.labelOf(filter)}
        </button>
      ))}
    </div>
  );
}
