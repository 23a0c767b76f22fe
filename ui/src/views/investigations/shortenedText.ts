// An event message on one line of a list: white space folded, cut with an ellipsis past the limit.
export function shortenedText(text: string | null, limit: number): string {
  const line = (text ?? '').replace(/\s+/g, ' ').trim();
  if (line === '') return '—';
  // Counted in code points, so a cut never splits a character in two.
  const characters = Array.from(line);
  return characters.length > limit ? `${characters.slice(0, limit - 1).join('')}…` : line;
}
