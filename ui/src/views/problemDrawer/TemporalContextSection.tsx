import { useLanguage } from '../../i18n/LanguageProvider';
import type { TemporalCorrelation } from '../../model/analysisRecords';
import { DrawerSectionFrame } from './DrawerSectionFrame';
import { temporalContextView } from './temporalContextView';

export function TemporalContextSection({ correlation }: { correlation: TemporalCorrelation }) {
  const { locale } = useLanguage();
  const view = temporalContextView(correlation, locale);
  return (
    <DrawerSectionFrame heading={view.heading}>
      {view.kind === 'trigger' ? (
        <div className="drawer-box">
          <p className="drawer-eyebrow">{view.eyebrow}</p>
          <p className="drawer-strong">{view.triggerTitle}</p>
          {view.confidenceBadge && (
            <span className="drawer-badge drawer-neutral-badge">{view.confidenceBadge}</span>
          )}
          <p>{view.explanation}</p>
          <p className="drawer-muted">{view.note}</p>
        </div>
      ) : (
        <div className="drawer-box">
          <p className="drawer-strong">{view.verdict}</p>
          <p>{view.explanation}</p>
        </div>
      )}
    </DrawerSectionFrame>
  );
}
