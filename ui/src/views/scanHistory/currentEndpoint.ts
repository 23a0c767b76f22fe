import type { AnalysisResult } from '../../model/analysisRecords';

// The computer on screen as it named itself, else as the user typed it.
export function currentEndpoint(scan: AnalysisResult): string {
  const reported = scan.computerName.trim();
  return reported !== '' ? reported : scan.target.computerName;
}

// Endpoint names are compared as the store keys them: blanks and letter case do not count.
export function sameEndpoint(left: string, right: string): boolean {
  return left.trim().toLowerCase() === right.trim().toLowerCase();
}
