import { useLanguage } from '../../i18n/LanguageProvider';
import type { Signal } from '../../model/analysisRecords';
import { VirtualRows } from '../lists/VirtualRows';
import { badgeState } from './healthArea';
import { StateBadge } from './StateBadge';
import { formatText } from './valueFormats';

// The raw list behind the section, folded away: it is for the curious and for support staff.
export function CollectedSignals({ signals }: { signals: readonly Signal[] }) {
  const { text } = useLanguage();
  const title = `${text('healthSignals.collectedSignals')} · ${signals.length}`;
  return (
    <details className="card hs-card hs-collected">
      <summary>{title}</summary>
      <VirtualRows
        rows={signals}
        rowKey={(signal, index) => `${index}-${String(signal.id)}`}
        estimatedRowHeight={64}
        className="hs-signal-list"
        label={title}
        renderRow={(signal) => (
          <div className="hs-signal-row">
            <div>
              <p className="hs-signal-name">{formatText(signal.name)}</p>
              <p className="hs-muted">{formatText(signal.description)}</p>
            </div>
            <StateBadge state={badgeState(signal.status)} />
          </div>
        )}
      />
    </details>
  );
}
