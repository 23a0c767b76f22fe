export type SeverityTone = 'critical' | 'high' | 'medium' | 'info';

// Low and unknown severities share the calm blue; "low" keeps its own word.
export function severityBadge(severity: unknown): { tone: SeverityTone; textKey: string } {
  switch (severity) {
    case 'critical':
    case 'high':
    case 'medium':
      return { tone: severity, textKey: `severity.${severity}` };
    case 'low':
      return { tone: 'info', textKey: 'severity.low' };
    default:
      return { tone: 'info', textKey: 'severity.info' };
  }
}
