// The text a support person pastes into a ticket: one labelled line per field, then the message.
import type { WmiErrorEvent } from './wmiRecord';

export function wmiEventClipboardText(event: WmiErrorEvent): string {
  const field = (value: string | null) => value ?? '—';
  return [
    `Event ID: ${field(event.id)}`,
    `Time: ${field(event.timeCreated)}`,
    `Client machine: ${field(event.clientMachine)}`,
    `User: ${field(event.user)}`,
    `Client process ID: ${field(event.clientProcessId)}`,
    `Namespace: ${field(event.namespace)}`,
    `Result code: ${field(event.resultCode)}`,
    `Operation: ${field(event.operation)}`,
    `Query: ${field(event.query)}`,
    '',
    event.message ?? '',
  ].join('\n');
}
