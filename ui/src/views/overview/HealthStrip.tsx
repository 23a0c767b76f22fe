import { useLanguage } from '../../i18n/LanguageProvider';
import { Icon } from '../../shell/icons/Icon';
import type { IconName } from '../../shell/icons/iconPaths';
import { healthBandTone, type HealthBand } from './healthBand';
import type { OverviewCounters } from './overviewCounters';
import { ScoreRing } from './ScoreRing';
import { ringReading } from './ringReading';

interface HealthStripProps {
  score: number;
  usable: boolean;
  band: HealthBand;
  counters: OverviewCounters;
  // The title of the live serious finding that caps the score, when one does.
  heldBy: string | null;
}

export function HealthStrip({ score, usable, band, counters, heldBy }: HealthStripProps) {
  const { text } = useLanguage();
  const reading = ringReading(score, usable);
  const tone = healthBandTone(band);
  const bandText = text(`health.${band}`);
  const ringLabel =
    reading.shown === '—'
      ? `${text('health.score')}: ${bandText}`
      : `${text('health.score')}: ${reading.shown}/100 · ${bandText}`;
  const figures: { icon: IconName; label: string; value: number }[] = [
    { icon: 'wrench', label: text('health.priorityProblems'), value: counters.priorityProblems },
    { icon: 'report', label: text('health.otherFindings'), value: counters.otherFindings },
    { icon: 'settings', label: text('health.fixesAvailable'), value: counters.fixesAvailable },
  ];
  return (
    <div className="overview-strip">
      <div className="card overview-score">
        <h2 className="overview-card-label">{text('health.score')}</h2>
        <div className="overview-score-body">
          <ScoreRing reading={reading} tone={tone} label={ringLabel} />
          <div className="overview-score-text">
            <p className={`overview-band tone-text-${tone}`}>{bandText}</p>
            {heldBy && (
              <p className="overview-held-by">
                {text('health.heldBelowHealthy', { title: heldBy })}
              </p>
            )}
            <p className="overview-muted">{text('health.scoreSummary')}</p>
          </div>
        </div>
      </div>
      {figures.map((figure) => (
        <div key={figure.icon} className="card overview-counter">
          <span className="overview-counter-icon">
            <Icon name={figure.icon} size={20} />
          </span>
          <span className="overview-counter-value">{figure.value}</span>
          <span className="overview-counter-label">{figure.label}</span>
        </div>
      ))}
    </div>
  );
}
