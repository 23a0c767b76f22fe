// Network: adapter count and the primary interface's addresses as key figures; that interface
// and, when there are several, all of them in the detail block.
import { useLanguage } from '../../i18n/LanguageProvider';
import type { Signal } from '../../model/analysisRecords';
import { DetailCard } from './DetailCard';
import { FactRows } from './FactRows';
import type { AreaFigures } from './keyFigures';
import { primaryInterface } from './primaryInterface';
import { rawDataOf, recordsOf, recordOf } from './rawData';
import {
  addressTexts,
  formatAddressList,
  formatIpv4List,
  formatNumber,
  formatText,
  missingValue,
} from './valueFormats';

function interfacesOf(signals: readonly Signal[]) {
  return recordsOf(rawDataOf(signals[0]).interfaces);
}

export const networkFigures: AreaFigures = (signals) => {
  const network = rawDataOf(signals[0]);
  const primary = recordOf(primaryInterface(interfacesOf(signals)));
  return [
    { labelKey: 'healthSignals.activeAdapters', value: formatNumber(network.activeAdapterCount) },
    {
      labelKey: 'healthSignals.ipv4Address',
      value: formatIpv4List(primary.ipv4Addresses),
      monospace: true,
    },
    {
      labelKey: 'healthSignals.gateway',
      value: formatAddressList(primary.defaultGateways),
      monospace: true,
    },
    {
      labelKey: 'healthSignals.primaryDns',
      value: addressTexts(primary.dnsServers)[0] ?? missingValue,
      monospace: true,
    },
  ];
};

export function NetworkDetail({ signals }: { signals: readonly Signal[] }) {
  const { text } = useLanguage();
  const interfaces = interfacesOf(signals);
  const primary = primaryInterface(interfaces);
  const dhcp = formatText(primary?.dhcp);
  const chips = [
    formatText(primary?.adapterStatus),
    formatText(primary?.linkSpeed),
    dhcp === missingValue ? missingValue : `DHCP ${dhcp}`,
  ].filter((chip) => chip !== missingValue);
  return (
    <>
      <DetailCard title={text('healthSignals.primaryInterface')}>
        {primary === undefined ? (
          <p>{text('healthSignals.noDetailedData')}</p>
        ) : (
          <>
            <p className="hs-row-title">{formatText(primary.interfaceAlias)}</p>
            <p className="hs-muted">{formatText(primary.interfaceDescription)}</p>
            {chips.length > 0 && (
              <p className="hs-chips">
                {chips.map((chip) => (
                  <span className="hs-chip" key={chip}>
                    {chip}
                  </span>
                ))}
              </p>
            )}
            <FactRows
              facts={[
                {
                  label: text('healthSignals.ipv4Address'),
                  value: formatIpv4List(primary.ipv4Addresses),
                  monospace: true,
                },
                {
                  label: text('healthSignals.gateway'),
                  value: formatAddressList(primary.defaultGateways),
                  monospace: true,
                },
                {
                  label: text('healthSignals.dns'),
                  value: formatAddressList(primary.dnsServers),
                  monospace: true,
                },
                {
                  label: text('healthSignals.mac'),
                  value: formatText(primary.macAddress),
                  monospace: true,
                },
                {
                  label: text('healthSignals.metric'),
                  value: formatNumber(primary.interfaceMetric),
                },
              ]}
            />
          </>
        )}
      </DetailCard>
      {interfaces.length > 1 && (
        <DetailCard title={text('healthSignals.networkInterfaces')}>
          <div className="hs-table-frame">
            <table className="hs-table">
              <thead>
                <tr>
                  <th scope="col">{text('healthSignals.interface')}</th>
                  <th scope="col">{text('healthSignals.ipv4Address')}</th>
                  <th scope="col">{text('healthSignals.gateway')}</th>
                  <th scope="col">{text('healthSignals.dns')}</th>
                  <th scope="col">{text('healthSignals.linkSpeed')}</th>
                </tr>
              </thead>
              <tbody>
                {interfaces.map((entry, index) => (
                  <tr key={index}>
                    <th scope="row">
                      <span className="hs-cell-title">{formatText(entry.interfaceAlias)}</span>
                      <span className="hs-muted">{formatText(entry.interfaceDescription)}</span>
                    </th>
                    <td className="hs-mono">{formatIpv4List(entry.ipv4Addresses)}</td>
                    <td className="hs-mono">{formatAddressList(entry.defaultGateways)}</td>
                    <td className="hs-mono">{formatAddressList(entry.dnsServers)}</td>
                    <td>{formatText(entry.linkSpeed)}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          </div>
        </DetailCard>
      )}
    </>
  );
}
