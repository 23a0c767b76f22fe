// The page's one road to the host: named commands with JSON arguments, answered with a JSON
// result or the host's own error sentence.
import { noticeCommandFailure } from './teamStoreOutage';

let sessionToken = '';

export function setSessionToken(token: string): void {
  sessionToken = token;
}

export function currentSessionToken(): string {
  return sessionToken;
}

export class HostCommandError extends Error {}

export async function invokeHostCommand<Result>(
  name: string,
  args: Record<string, unknown> = {},
): Promise<Result> {
  let response: Response;
  try {
    response = await fetch(`/__telvora/invoke/${encodeURIComponent(name)}`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Telvora-Token': sessionToken },
      body: JSON.stringify(args),
    });
  } catch {
    throw new HostCommandError('The Telvora Vuze host is not reachable.');
  }
  const text = await response.text();
  let body: unknown;
  try {
    body = JSON.parse(text);
  } catch {
    throw failure(text || `The command ${name} failed.`);
  }
  if (!response.ok) {
    throw failure(typeof body === 'string' ? body : `The command ${name} failed.`);
  }
  return body as Result;
}

// Every store command can fail because the team store is out, including those whose callers
// carry on without the answer: the page learns of the outage here, whoever asked.
function failure(message: string): HostCommandError {
  noticeCommandFailure(message);
  return new HostCommandError(message);
}
