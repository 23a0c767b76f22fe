// Label and value rows of a detail card.
export interface Fact {
  label: string;
  value: string;
  monospace?: boolean;
}

export function FactRows({ facts }: { facts: readonly Fact[] }) {
  return (
    <dl className="hs-facts">
      {facts.map((fact) => (
        <div key={fact.label}>
          <dt>{fact.label}</dt>
          <dd className={fact.monospace ? 'hs-mono' : undefined}>{fact.value}</dd>
        </div>
      ))}
    </dl>
  );
}
