// The first view of a scan: its score, what needs action, what limited the collection, how it
// compares with the scan before, and the way into every problem.
import { isScanUsable, scoreHeldBy } from '../../engine/telvoraEngine';
import { useLanguage } from '../../i18n/LanguageProvider';
import type { SectionViewProps } from '../sectionViewProps';
import { DeepScanCards } from '../deepScans/DeepScanCards';
import { AdvancedAnalysisBlock } from './AdvancedAnalysisBlock';
import { BeforeAfterCard } from './BeforeAfterCard';
import { CollectionLimitations } from './CollectionLimitations';
import { domainHealth } from './domainHealth';
import { DomainHealthChart } from './DomainHealthChart';
import { durationSeconds } from './durationSeconds';
import { EndpointModules } from './EndpointModules';
import { HealthStrip } from './HealthStrip';
import { healthBand, healthBandTone } from './healthBand';
import { endpointModules } from './moduleSummary';
import { OtherFindings } from './OtherFindings';
import { overviewCounters } from './overviewCounters';
import { PriorityProblems } from './PriorityProblems';
import { TechnicalData } from './TechnicalData';
import '../../styles/overview.css';

function shownText(value: unknown): string {
  return typeof value === 'string' && value.trim() !== '' ? value : '—';
}

export function OverviewDashboard({ scan, comparison, onSelectProblem }: SectionViewProps) {
  const { locale, text } = useLanguage();
  const usable = isScanUsable(scan);
  const band = healthBand(scan.healthScore, usable);
  const heldBy = usable ? scoreHeldBy(scan, locale) : null;
  const bandText = text(`health.${band}`);
  const seconds = durationSeconds(scan.durationMs);
  const targetType = scan.target?.type;
  return (
    <section className="overview" aria-labelledby="overview-title">
      <header className="overview-header">
        <div>
          <p className="view-eyebrow">{text('shell.overview')}</p>
          <h1 id="overview-title">{text('overview.title')}</h1>
          <p className="overview-header-line">
            {`${shownText(scan.computerName)} · `}
            <span className={`tone-text-${healthBandTone(band)}`}>{bandText}</span>
          </p>
        </div>
        <p className="overview-muted">{text('overview.scanCompleted', { seconds })}</p>
      </header>

      <HealthStrip
        score={scan.healthScore}
        usable={usable}
        band={band}
        counters={overviewCounters(scan)}
        heldBy={heldBy?.title ?? null}
      />

      {scan.runtime?.status === 'completedWithLimitations' && (
        <CollectionLimitations runtime={scan.runtime} />
      )}

      {comparison && <BeforeAfterCard comparison={comparison} />}

      <DomainHealthChart domains={domainHealth(scan.signals, scan.diagnoses, locale)} />

      <div className="overview-columns">
        <div className="overview-column">
          <PriorityProblems
            problems={scan.problems}
            plans={scan.remediationPlans}
            onSelectProblem={onSelectProblem}
          />
          {scan.ungroupedDiagnoses.length > 0 && (
            <OtherFindings findings={scan.ungroupedDiagnoses} />
          )}
        </div>
        <EndpointModules modules={endpointModules(scan.signals, scan.diagnoses)} />
      </div>

      {/* The deep-scan cards adopt the updated scans through the shell. */}
      <AdvancedAnalysisBlock deepScanCards={<DeepScanCards scan={scan} />} />

      <TechnicalData scan={scan} />

      <footer className="overview-footer">
        <span>{`${shownText(scan.target?.computerName)} · ${shownText(targetType)}`}</span>
        <span>{text('footer.scanId', { id: shownText(scan.scanId), seconds })}</span>
      </footer>
    </section>
  );
}
