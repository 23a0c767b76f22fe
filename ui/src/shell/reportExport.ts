// The PDF export behind the top bar's button and the reports view: the engine writes the
// report, the host prints it to PDF in the report folder, the registry remembers its context.
import { buildReport, type ReportRequest as EngineReportRequest } from '../engine/telvoraEngine';
import { invokeHostCommand } from '../host/hostClient';
import type { Locale } from '../i18n/locales';
import type { AnalysisResult, ScanComparison } from '../model/analysisRecords';

export interface ReportRequest {
  scan: AnalysisResult;
  comparison: ScanComparison | null;
  locale: Locale;
  // The endpoint simulator answered the scan: the report says so under its title.
  simulated: boolean;
}

async function sessionsOf(computerName: string): Promise<unknown[]> {
  try {
    return await invokeHostCommand<unknown[]>('list_remediation_sessions', { computerName });
  } catch {
    // Without its sessions the report is still made, with an empty repair history.
    return [];
  }
}

// Returns the saved path.
export async function exportReportFile({
  scan,
  comparison,
  locale,
  simulated,
}: ReportRequest): Promise<string> {
  const remediationSessions = await sessionsOf(scan.target.computerName);
  // The engine reads "simulated" beside the scan; absent, it is false.
  const request: EngineReportRequest & { simulated: boolean } = {
    scan,
    comparison,
    locale,
    generatedAt: new Date().toISOString(),
    remediationSessions,
    simulated,
  };
  const report = await buildReport(request);
  const path = await invokeHostCommand<string>('save_telvora_pdf_report', {
    fileName: report.pdfFileName,
    content: report.html,
  });
  // The registry only adds context; the report is saved either way.
  await invokeHostCommand('record_report', { path, result: scan, locale, simulated }).catch(
    () => undefined,
  );
  return path;
}
