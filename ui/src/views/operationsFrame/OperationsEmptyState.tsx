// What an operations block shows when it has nothing to list.

export interface OperationsEmptyStateProps {
  /** Main line, already in the display language. */
  title: string;
  /** Optional explanation under it. */
  description?: string;
  /** "healthy" draws the title in emerald (nothing to do is good news). */
  tone?: 'default' | 'healthy';
  /** Tighter spacing, for an empty state inside a section. */
  compact?: boolean;
}

export function OperationsEmptyState({
  title,
  description,
  tone = 'default',
  compact = false,
}: OperationsEmptyStateProps) {
  return (
    <div className={compact ? 'ops-empty ops-empty-compact' : 'ops-empty'}>
      <p className={`ops-empty-title ops-text-${tone}`}>{title}</p>
      {description && <p className="ops-empty-description">{description}</p>}
    </div>
  );
}
