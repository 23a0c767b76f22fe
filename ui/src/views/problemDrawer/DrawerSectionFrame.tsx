// One titled part of the drawer, named by its heading for assistive technology.
import { useId, type ReactNode } from 'react';

export function DrawerSectionFrame({
  heading,
  children,
}: {
  heading: string;
  children: ReactNode;
}) {
  const headingId = useId();
  return (
    <section className="drawer-section" aria-labelledby={headingId}>
      <h3 id={headingId}>{heading}</h3>
      {children}
    </section>
  );
}

// A part that starts folded; its summary line is its name.
export function CollapsedSectionFrame({
  heading,
  children,
}: {
  heading: string;
  children: ReactNode;
}) {
  const headingId = useId();
  return (
    <section className="drawer-section" aria-labelledby={headingId}>
      <details className="drawer-collapsible">
        <summary id={headingId}>{heading}</summary>
        <div className="drawer-collapsible-body">{children}</div>
      </details>
    </section>
  );
}
