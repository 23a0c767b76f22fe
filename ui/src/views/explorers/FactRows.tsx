// Labelled facts of a details panel; an empty value reads "—".
import { orDash } from './documentFields';

export interface Fact {
  label: string;
  value: string | null;
  monospaced?: boolean;
}

export function FactRows({ facts }: { facts: readonly Fact[] }) {
  return (
    <dl className="explorer-facts">
      {facts.map((fact) => (
        <div key={fact.label}>
          <dt>{fact.label}</dt>
          <dd className={fact.monospaced ? 'explorer-mono' : undefined}>{orDash(fact.value)}</dd>
        </div>
      ))}
    </dl>
  );
}
