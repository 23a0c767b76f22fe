// What the score ring draws: the score and how much of the circle it fills, or a dash when the
// scan collected too little to be scored.
export interface RingReading {
  shown: string;
  // 0 to 1 of the full circle (score × 3.6 degrees).
  filled: number;
}

export function ringReading(score: number, usable: boolean): RingReading {
  if (!usable || !Number.isFinite(score)) return { shown: '—', filled: 0 };
  const clamped = Math.min(100, Math.max(0, score));
  return { shown: String(score), filled: clamped / 100 };
}
