import { useLanguage } from '../../i18n/LanguageProvider';
import type { Signal } from '../../model/analysisRecords';
import { bootBarWidthPercent, bootContributors } from './bootLogon';
import { DetailCard } from './DetailCard';
import { FactRows } from './FactRows';
import { rawDataOf, recordOf, recordsOf } from './rawData';
import { formatDuration, formatEventTime, formatNumber } from './valueFormats';

export function BootLogonCard({ signal }: { signal: Signal | undefined }) {
  const { locale, text } = useLanguage();
  const raw = rawDataOf(signal);
  const boots = recordsOf(raw.recentBoots);
  if (boots.length === 0) {
    return (
      <DetailCard title={text('bootLogon.title')}>
        <p>{text('bootLogon.noData')}</p>
      </DetailCard>
    );
  }
  const latest = recordOf(raw.latest);
  const contributors = bootContributors(recordsOf(raw.contributorEvents), locale);
  const figures = [
    { label: text('bootLogon.latestBoot'), value: formatDuration(latest.bootTimeMs) },
    { label: text('bootLogon.mainPath'), value: formatDuration(latest.mainPathBootTimeMs) },
    { label: text('bootLogon.postBoot'), value: formatDuration(latest.postBootTimeMs) },
    {
      label: text('bootLogon.logonWait'),
      value: formatDuration(latest.interactiveLogonProcessingTimeMs),
    },
  ];
  return (
    <DetailCard title={text('bootLogon.title')} className="hs-boot-card">
      <dl className="hs-mini-figures">
        {figures.map((figure) => (
          <div key={figure.label}>
            <dt>{figure.label}</dt>
            <dd>{figure.value}</dd>
          </div>
        ))}
      </dl>
      <div className="hs-detail-grid">
        <div>
          <h3>{text('bootLogon.recentBoots')}</h3>
          <ul className="hs-boots">
            {boots.map((boot, index) => (
              <li key={index} className="hs-boot">
                <span className="hs-muted">{formatEventTime(boot.observedAt, locale)}</span>
                <span className="hs-bar" aria-hidden="true">
                  <span style={{ width: `${bootBarWidthPercent(boot.bootTimeMs)}%` }} />
                </span>
                <span className="hs-boot-duration">{formatDuration(boot.bootTimeMs)}</span>
              </li>
            ))}
          </ul>
        </div>
        <div>
          <h3>{text('bootLogon.phaseBreakdown')}</h3>
          <FactRows
            facts={[
              {
                label: text('bootLogon.userProfile'),
                value: formatDuration(latest.userProfileProcessingTimeMs),
              },
              {
                label: text('bootLogon.explorerInit'),
                value: formatDuration(latest.explorerInitTimeMs),
              },
              {
                label: text('bootLogon.otherLogonInit'),
                value: formatDuration(latest.otherLogonInitActivityDurationMs),
              },
              {
                label: text('bootLogon.driverInit'),
                value: formatDuration(latest.driverInitTimeMs),
              },
              {
                label: text('bootLogon.deviceInit'),
                value: formatDuration(latest.devicesInitTimeMs),
              },
              {
                label: text('bootLogon.criticalServices'),
                value: formatDuration(latest.criticalServicesInitTimeMs),
              },
              { label: text('bootLogon.startupApps'), value: formatNumber(latest.startupAppCount) },
            ]}
          />
        </div>
      </div>
      {contributors.length > 0 && (
        <>
          <h3>{text('bootLogon.contributors')}</h3>
          <ul className="hs-rows">
            {contributors.map((contributor, index) => (
              <li key={index} className="hs-row">
                <div>
                  <p className="hs-row-title">{contributor.name}</p>
                  <p className="hs-muted">{formatEventTime(contributor.observedAt, locale)}</p>
                </div>
                <span className="hs-row-value">{contributor.duration}</span>
              </li>
            ))}
          </ul>
        </>
      )}
    </DetailCard>
  );
}
