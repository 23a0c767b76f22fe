import type { ReactNode } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';

// The deep scans' home on the overview. The cards themselves (component store scan, system file
// check) come from the servicing views and are handed in as `deepScanCards`; without them the
// block holds only its title.
export function AdvancedAnalysisBlock({ deepScanCards }: { deepScanCards: ReactNode }) {
  const { text } = useLanguage();
  return (
    <details className="card overview-advanced" open>
      <summary>
        <h2>{text('analysis.advanced')}</h2>
      </summary>
      {deepScanCards != null && <div className="overview-deep-scans">{deepScanCards}</div>}
    </details>
  );
}
