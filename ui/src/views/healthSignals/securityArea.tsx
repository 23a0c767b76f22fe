// Security: Defender's protection switches as key figures, its versions and the firewall
// profiles in the detail block.
import { useLanguage } from '../../i18n/LanguageProvider';
import type { Signal } from '../../model/analysisRecords';
import { DetailCard } from './DetailCard';
import { FactRows } from './FactRows';
import type { AreaState } from './healthArea';
import type { AreaFigures } from './keyFigures';
import { rawDataOf, recordsOf } from './rawData';
import { StateBadge } from './StateBadge';
import { formatDays, formatEventTime, formatText, formatYesNo } from './valueFormats';

export const securityFigures: AreaFigures = (signals, { text }) => {
  const defender = rawDataOf(signals[0]);
  return [
    { labelKey: 'healthSignals.defender', value: formatYesNo(defender.enabled, text) },
    {
      labelKey: 'healthSignals.realTime',
      value: formatYesNo(defender.realTimeProtectionEnabled, text),
    },
    {
      labelKey: 'healthSignals.signatureAge',
      value: formatDays(defender.antivirusSignatureAgeDays, text),
    },
    {
      labelKey: 'healthSignals.behaviorMonitor',
      value: formatYesNo(defender.behaviorMonitorEnabled, text),
    },
  ];
};

function profileState(enabled: unknown): AreaState {
  if (enabled === true) return 'healthy';
  if (enabled === false) return 'warning';
  return 'unknown';
}

export function SecurityDetail({ signals }: { signals: readonly Signal[] }) {
  const { locale, text } = useLanguage();
  const defender = rawDataOf(signals[0]);
  const profiles = recordsOf(defender.firewallProfiles);
  return (
    <div className="hs-detail-grid">
      <DetailCard title={text('healthSignals.defenderDetails')}>
        <FactRows
          facts={[
            {
              label: text('healthSignals.signatureVersion'),
              value: formatText(defender.antivirusSignatureVersion),
              monospace: true,
            },
            {
              label: text('healthSignals.signatureUpdated'),
              value: formatEventTime(defender.antivirusSignatureLastUpdated, locale),
            },
            {
              label: text('healthSignals.engineVersion'),
              value: formatText(defender.amEngineVersion),
              monospace: true,
            },
            {
              label: text('healthSignals.productVersion'),
              value: formatText(defender.amProductVersion),
              monospace: true,
            },
            {
              label: text('healthSignals.ioav'),
              value: formatYesNo(defender.ioavProtectionEnabled, text),
            },
            { label: text('healthSignals.nis'), value: formatYesNo(defender.nisEnabled, text) },
          ]}
        />
      </DetailCard>
      <DetailCard title={text('healthSignals.firewallProfiles')}>
        {profiles.length === 0 ? (
          <p>{text('healthSignals.noDetailedData')}</p>
        ) : (
          <ul className="hs-rows">
            {profiles.map((profile, index) => (
              <li key={index} className="hs-row">
                <div>
                  <p className="hs-row-title">{formatText(profile.name)}</p>
                  <p className="hs-muted">
                    {`${text('healthSignals.inbound')}: ${formatText(profile.defaultInboundAction)} · ${text('healthSignals.outbound')}: ${formatText(profile.defaultOutboundAction)}`}
                  </p>
                </div>
                <StateBadge state={profileState(profile.enabled)} />
              </li>
            ))}
          </ul>
        )}
      </DetailCard>
    </div>
  );
}
