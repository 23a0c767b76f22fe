// The host's job events over one event stream, reopened after a drop.
import { currentSessionToken } from './hostClient';

type Listener = (payload: unknown) => void;

const listeners = new Map<string, Set<Listener>>();
let source: EventSource | null = null;
let reconnectTimer: ReturnType<typeof setTimeout> | null = null;
const reconnectDelayMs = 1000;

function dispatch(name: string, data: string): void {
  const set = listeners.get(name);
  if (!set || set.size === 0) return;
  let payload: unknown;
  try {
    payload = JSON.parse(data);
  } catch {
    return;
  }
  for (const listener of [...set]) listener(payload);
}

function attach(name: string): void {
  source?.addEventListener(name, (event) => dispatch(name, (event as MessageEvent<string>).data));
}

export function connectHostEvents(): void {
  if (source || typeof EventSource === 'undefined') return;
  const opened = new EventSource(
    `/__telvora/events?token=${encodeURIComponent(currentSessionToken())}`,
  );
  source = opened;
  opened.addEventListener('open', () => console.info('Connected to the host.'));
  opened.addEventListener('error', () => {
    // The browser retries on its own while the stream is merely interrupted; once it gives up
    // (closed), start a new stream.
    if (opened.readyState !== EventSource.CLOSED) return;
    opened.close();
    if (source === opened) source = null;
    if (reconnectTimer === null) {
      reconnectTimer = setTimeout(() => {
        reconnectTimer = null;
        connectHostEvents();
      }, reconnectDelayMs);
    }
  });
  for (const name of listeners.keys()) attach(name);
}

export function onHostEvent(name: string, listener: Listener): () => void {
  let set = listeners.get(name);
  if (!set) {
    set = new Set();
    listeners.set(name, set);
    attach(name);
  }
  set.add(listener);
  return () => set.delete(listener);
}
