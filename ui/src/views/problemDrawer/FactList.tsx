// Label and value pairs, one per line.
export function FactList({ facts }: { facts: readonly { label: string; value: string }[] }) {
  return (
    <dl className="drawer-facts">
      {facts.map((fact) => (
        <div key={fact.label}>
          <dt>{fact.label}</dt>
          <dd>{fact.value}</dd>
        </div>
      ))}
    </dl>
  );
}
