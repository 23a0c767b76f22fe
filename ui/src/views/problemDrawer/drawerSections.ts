import type { Problem } from '../../model/analysisRecords';

export type DrawerSection =
  | 'header'
  | 'whatsWrong'
  | 'currentImpact'
  | 'why'
  | 'temporalContext'
  | 'healthScoreImpact'
  | 'recommendedAction'
  | 'relatedFindings'
  | 'technicalEvidence'
  | 'analysisLimits';

// The sections a problem warrants, in reading order: the optional ones appear only when the
// analysis has something to say in them.
export function drawerSections(
  problem: Pick<Problem, 'temporalCorrelation' | 'healthImpact' | 'relatedDiagnoses'>,
  analysisLimits: readonly string[],
): DrawerSection[] {
  const sections: DrawerSection[] = ['header', 'whatsWrong', 'currentImpact', 'why'];
  if (problem.temporalCorrelation) sections.push('temporalContext');
  if (problem.healthImpact) sections.push('healthScoreImpact');
  sections.push('recommendedAction');
  if ((problem.relatedDiagnoses ?? []).length > 0) sections.push('relatedFindings');
  sections.push('technicalEvidence');
  if (analysisLimits.length > 0) sections.push('analysisLimits');
  return sections;
}
