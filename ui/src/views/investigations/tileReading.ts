// One key figure at the top of an investigation view, already written for display.
export interface TileReading {
  labelKey: string;
  value: string;
  // The smaller line under the value, when there is one.
  detail: string | null;
  amber: boolean;
}
