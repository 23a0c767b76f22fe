// A titled block of an operations page.
import { useId, type ReactNode } from 'react';

export interface OperationsSectionProps {
  /** Heading of the block, already in the display language. */
  title: string;
  /** Optional sentence under the heading. */
  subtitle?: string;
  /** Optional element on the right of the heading (a count, a button). */
  trailing?: ReactNode;
  /** The block's content. */
  children: ReactNode;
  /** Optional class added to the block, for a page's own layout. */
  className?: string;
}

export function OperationsSection({
  title,
  subtitle,
  trailing,
  children,
  className,
}: OperationsSectionProps) {
  const headingId = useId();
  return (
    <section
      className={className ? `ops-section ${className}` : 'ops-section'}
      aria-labelledby={headingId}
    >
      <div className="ops-section-head">
        <div>
          <h2 id={headingId}>{title}</h2>
          {subtitle && <p className="ops-section-subtitle">{subtitle}</p>}
        </div>
        {trailing !== undefined && trailing !== null && (
          <div className="ops-section-trailing">{trailing}</div>
        )}
      </div>
      {children}
    </section>
  );
}
