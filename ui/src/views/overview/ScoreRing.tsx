import type { HealthTone } from './healthBand';
import type { RingReading } from './ringReading';

const radius = 52;
const circumference = 2 * Math.PI * radius;

// Drawn with SVG attributes rather than inline styles, which the page's policy would refuse.
export function ScoreRing({
  reading,
  tone,
  label,
}: {
  reading: RingReading;
  tone: HealthTone;
  label: string;
}) {
  return (
    <div className={`score-ring tone-${tone}`} role="img" aria-label={label}>
      <svg viewBox="0 0 120 120" aria-hidden="true" focusable="false">
        <circle className="score-ring-track" cx="60" cy="60" r={radius} />
        {reading.filled > 0 && (
          <circle
            className="score-ring-fill"
            cx="60"
            cy="60"
            r={radius}
            strokeDasharray={`${reading.filled * circumference} ${circumference}`}
            transform="rotate(-90 60 60)"
          />
        )}
      </svg>
      <span className="score-ring-centre">
        <span className="score-ring-value">{reading.shown}</span>
        {reading.shown !== '—' && <span className="score-ring-scale">/100</span>}
      </span>
    </div>
  );
}
