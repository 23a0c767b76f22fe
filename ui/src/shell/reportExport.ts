// The PDF export behind the top bar's button. The report generator and its registry plug in
// here; until then an export says plainly that it cannot be made.
import type { AnalysisResult, ScanComparison } from '../model/analysisRecords';
import type { Locale } from '../i18n/locales';

export interface ReportRequest {
  scan: AnalysisResult;
  comparison: ScanComparison | null;
  locale: Locale;
}

export type ReportExporter = (request: ReportRequest) => Promise<string>;

let exporter: ReportExporter = () =>
  Promise.reject(new Error('The PDF report generator is not part of this build.'));

export function provideReportExporter(next: ReportExporter): void {
  exporter = next;
}

export function exportReportFile(request: ReportRequest): Promise<string> {
  return exporter(request);
}
