// The host as the repair flow sees it: its commands, its job events and the wait between polls.
// Tests give the flow a stand-in; the page gives it the real host.
import { invokeHostCommand } from '../host/hostClient';
import { onHostEvent } from '../host/hostEvents';

export interface RemediationHost {
  invoke<Result>(name: string, args: Record<string, unknown>): Promise<Result>;
  onEvent(name: string, listener: (payload: unknown) => void): () => void;
  wait(ms: number): Promise<void>;
  now(): number;
}

export const pageRemediationHost: RemediationHost = {
  invoke: invokeHostCommand,
  onEvent: onHostEvent,
  wait: (ms) => new Promise((done) => setTimeout(done, ms)),
  now: () => Date.now(),
};
