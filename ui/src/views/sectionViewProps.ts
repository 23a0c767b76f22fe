// What every section view receives; apart from the table of views so a view need not import it.
import type { AnalysisResult, ScanComparison } from '../model/analysisRecords';
import type { SectionId } from '../shell/navigation';

export interface SectionViewProps {
  section: SectionId;
  scan: AnalysisResult;
  comparison: ScanComparison | null;
  onSelectProblem: (problemId: string) => void;
}
