// The checks every inventory document passes before its entries are read.
import { isDocumentEntry, textOrEmpty, type DocumentEntry } from './documentFields';

export interface InventoryHead {
  schemaVersion: '1.0';
  computerName: string;
  collectedAt: string;
}

export interface CheckedDocument {
  head: InventoryHead;
  // The object entries of the list; the rest are dropped.
  entries: DocumentEntry[];
}

// The host hands the document over as JSON text; a syntax error fails with the parser's own
// message. An already parsed document is accepted as it is.
export function parseInventoryText(answer: unknown): unknown {
  return typeof answer === 'string' ? JSON.parse(answer) : answer;
}

export function checkInventoryDocument(
  document: unknown,
  listField: string,
  invalidMessage: string,
  now: () => Date = () => new Date(),
): CheckedDocument {
  if (!isDocumentEntry(document) || document.schemaVersion !== '1.0') {
    throw new Error(invalidMessage);
  }
  const list = document[listField];
  if (!Array.isArray(list)) throw new Error(invalidMessage);
  return {
    head: {
      schemaVersion: '1.0',
      computerName: textOrEmpty(document.computerName),
      collectedAt:
        typeof document.collectedAt === 'string' ? document.collectedAt : now().toISOString(),
    },
    entries: list.filter(isDocumentEntry),
  };
}
