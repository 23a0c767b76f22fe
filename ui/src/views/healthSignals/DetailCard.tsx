import { useId, type ReactNode } from 'react';

// A titled card of a section's detail block.
export function DetailCard({
  title,
  className,
  children,
}: {
  title: string;
  className?: string;
  children: ReactNode;
}) {
  const titleId = useId();
  return (
    <section
      className={className ? `card hs-card ${className}` : 'card hs-card'}
      aria-labelledby={titleId}
    >
      <h2 id={titleId}>{title}</h2>
      {children}
    </section>
  );
}
