// A message as one short line in the list; the panel shows it whole.
const longest = 220;

export function shortMessage(message: string): string {
  const line = message.replace(/\s+/g, ' ').trim();
  if (line === '') return '—';
  // By code points, so that a cut never splits a character in two.
  const characters = Array.from(line);
  return characters.length > longest ? `${characters.slice(0, longest - 1).join('')}…` : line;
}

export function fullMessage(message: string): string {
  return message.trim() === '' ? '—' : message;
}
