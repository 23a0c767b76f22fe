// Who stored a record in the team store: the technician's operating-system account and the
// computer their telvora ran on. Records stored before the team store carry nothing, and a
// member that does not read as both names is treated the same: nothing is said rather than half.
// A type, not an interface: it fills a text's {account} and {computer} as it is.
export type RecordedBy = {
  account: string;
  computer: string;
};

function nameOf(value: unknown): string | null {
  if (typeof value !== 'string') return null;
  const name = value.trim();
  return name === '' ? null : name;
}

export function readRecordedBy(record: unknown): RecordedBy | null {
  if (typeof record !== 'object' || record === null || !('recordedBy' in record)) return null;
  const member: unknown = record.recordedBy;
  if (typeof member !== 'object' || member === null) return null;
  const account = nameOf('account' in member ? member.account : undefined);
  const computer = nameOf('computer' in member ? member.computer : undefined);
  return account && computer ? { account, computer } : null;
}
