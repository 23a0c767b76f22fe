// The session token arrives in the address fragment; it is kept for reloads of the same tab
// (session storage dies with the tab) and removed from the visible address.
const storageKey = 'telvora.session.token';
const tokenPattern = /(?:^#|&)token=([0-9a-f]{16,128})(?:&|$)/i;

export function takeSessionToken(
  location: Location,
  history: History,
  storage: Storage | null,
): string {
  const match = tokenPattern.exec(location.hash);
  if (match?.[1]) {
    try {
      storage?.setItem(storageKey, match[1]);
    } catch {
      // Without session storage a reload needs the address again; the page still works now.
    }
    history.replaceState(history.state, '', location.pathname + location.search);
    return match[1];
  }
  try {
    return storage?.getItem(storageKey) ?? '';
  } catch {
    return '';
  }
}
