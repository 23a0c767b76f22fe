// The colours a badge can take; the word inside it says what the colour means.
export type BadgeTone = 'red' | 'amber' | 'emerald' | 'slate';
