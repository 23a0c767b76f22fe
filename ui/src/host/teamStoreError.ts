// The host's sentence for every store command while the team store cannot be reached. The
// reason after the prefix is the database client's own, shown as it came.
export const teamStoreUnavailablePrefix = 'Team store unavailable: ';

// Without its closing space, so that a sentence with no reason is still recognised.
const head = teamStoreUnavailablePrefix.trimEnd();

// The reason of a team store outage (empty when the host gave none), or null for any other
// failure.
export function teamStoreOutageReason(message: string): string | null {
  const sentence = message.trimStart();
  return sentence.startsWith(head) ? sentence.slice(head.length).trim() : null;
}
