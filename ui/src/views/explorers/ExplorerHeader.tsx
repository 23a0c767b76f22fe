import type { ReactNode } from 'react';

interface ExplorerHeaderProps {
  titleId: string;
  eyebrow: string;
  title: string;
  summary: string;
  refreshLabel: string;
  loading: boolean;
  onRefresh: () => void;
  children?: ReactNode;
}

export function ExplorerHeader(props: ExplorerHeaderProps) {
  return (
    <header className="explorer-header">
      <div className="view-header">
        <p className="view-eyebrow">{props.eyebrow}</p>
        <h1 id={props.titleId}>{props.title}</h1>
        <p>{props.summary}</p>
      </div>
      <button
        type="button"
        className="secondary-button"
        disabled={props.loading}
        onClick={props.onRefresh}
      >
        {props.refreshLabel}
      </button>
    </header>
  );
}
