// Deep-scan results become part of the scan on screen one at a time. Both analyses may run at
// once; each re-analysis starts from the scan the previous one produced, so a second result
// never drops the first one's signal.
import type { AnalysisResult, Signal } from '../../model/analysisRecords';

export interface AdoptionRoad {
  analyzeAgain: (scan: AnalysisResult, signal: Signal) => Promise<AnalysisResult>;
  adopt: (result: AnalysisResult) => Promise<void>;
}

// One adoption for the page, following the shell's scan even while the overview is not shown,
// so a run that ends after the user left the overview still lands on the right scan.
let pageAdoption: DeepScanAdoption | null = null;

export function pageDeepScanAdoption(scan: AnalysisResult): DeepScanAdoption {
  pageAdoption ??= new DeepScanAdoption(scan);
  return pageAdoption;
}

export function followScanForDeepScans(scan: AnalysisResult | null): void {
  if (scan) pageDeepScanAdoption(scan).follow(scan);
}

export class DeepScanAdoption {
  private latest: AnalysisResult;
  private queue: Promise<void> = Promise.resolve();

  constructor(scan: AnalysisResult) {
    this.latest = scan;
  }

  // The shell's current scan changed (a new scan, or an adopted result).
  follow(scan: AnalysisResult): void {
    this.latest = scan;
  }

  // Adds the signal to the scan it was asked for. When the user has moved on to another scan
  // meanwhile, the result is left out rather than laid over a different scan.
  adopt(scanId: string, signal: Signal, road: AdoptionRoad): Promise<void> {
    const step = this.queue.then(async () => {
      if (this.latest.scanId !== scanId) return;
      const result = await road.analyzeAgain(this.latest, signal);
      await road.adopt(result);
      this.latest = result;
    });
    this.queue = step.catch(() => undefined);
    return step;
  }
}
