// Devices: present and problem device counts as key figures; the problem devices and the
// hardware reliability evidence in the detail block.
import { useLanguage } from '../../i18n/LanguageProvider';
import type { Signal } from '../../model/analysisRecords';
import { DetailCard } from './DetailCard';
import { HardwareReliabilityCard } from './HardwareReliabilityCard';
import { healthSignalText } from './healthSignalTexts';
import type { AreaFigures } from './keyFigures';
import { rawDataOf, recordsOf, signalById, type RawRecord } from './rawData';
import { StateBadge } from './StateBadge';
import { formatNumber, formatText, missingValue, type TextLookup } from './valueFormats';

export const devicesFigures: AreaFigures = (signals, { text }) => {
  const devices = rawDataOf(signals[0]);
  const problems = Number.isFinite(devices.problemCount) ? Number(devices.problemCount) : 0;
  return [
    { labelKey: 'healthSignals.presentDevices', value: formatNumber(devices.presentDeviceCount) },
    { labelKey: 'healthSignals.problemDevices', value: String(problems) },
    {
      labelKey: 'healthSignals.deviceState',
      value: text(problems > 0 ? 'state.warning' : 'state.healthy'),
    },
  ];
};

function deviceBadge(device: RawRecord, text: TextLookup): string {
  const code = formatText(device.configManagerErrorCode);
  if (code !== missingValue) return `${text('healthSignals.code')} ${code}`;
  const status = formatText(device.status);
  return status !== missingValue ? status : text('state.warning');
}

function deviceContext(device: RawRecord): string {
  const parts = [device.class, device.manufacturer, device.service]
    .map(formatText)
    .filter((part) => part !== missingValue);
  return parts.length > 0 ? parts.join(' · ') : missingValue;
}

export function DevicesDetail({ signals }: { signals: readonly Signal[] }) {
  const { locale, text } = useLanguage();
  const devices = recordsOf(rawDataOf(signalById(signals, 'devices.problemDevices')).devices);
  return (
    <div className="hs-detail-grid">
      <DetailCard title={text('healthSignals.deviceInvestigation')}>
        {devices.length === 0 ? (
          <p>{text('healthSignals.noProblemDevices')}</p>
        ) : (
          <ul className="hs-rows">
            {devices.map((device, index) => {
              const name = formatText(device.name);
              return (
                <li key={index} className="hs-row">
                  <div className="hs-row-body">
                    <p className="hs-row-title">
                      {name === missingValue ? healthSignalText(locale, 'unknownDevice') : name}
                    </p>
                    <p className="hs-muted">{deviceContext(device)}</p>
                    <p className="hs-mono hs-wrap">{formatText(device.instanceId)}</p>
                  </div>
                  <StateBadge state="warning" label={deviceBadge(device, text)} />
                </li>
              );
            })}
          </ul>
        )}
      </DetailCard>
      <HardwareReliabilityCard signal={signalById(signals, 'devices.hardwareReliability')} />
    </div>
  );
}
