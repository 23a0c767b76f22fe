// While an inventory loads, and when it could not be loaded.

export function LoadingPanel({ title, help }: { title: string; help: string }) {
  return (
    <div className="card explorer-loading" role="status" aria-live="polite">
      <span className="explorer-spinner" aria-hidden="true" />
      <div>
        <p className="explorer-loading-title">{title}</p>
        <p>{help}</p>
      </div>
    </div>
  );
}

interface FailurePanelProps {
  title: string;
  message: string;
  retryLabel: string;
  onRetry: () => void;
}

export function FailurePanel({ title, message, retryLabel, onRetry }: FailurePanelProps) {
  return (
    <div className="explorer-failure" role="alert">
      <h2>{title}</h2>
      <p>{message}</p>
      <button type="button" className="secondary-button" onClick={onRetry}>
        {retryLabel}
      </button>
    </div>
  );
}
