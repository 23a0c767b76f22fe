// Storage: the system drive as key figures, every fixed volume in the detail block.
import { useLanguage } from '../../i18n/LanguageProvider';
import type { Signal } from '../../model/analysisRecords';
import { DetailCard } from './DetailCard';
import type { AreaFigures } from './keyFigures';
import { rawDataOf, recordsOf } from './rawData';
import { formatGigabytes, formatPercent, formatText, missingValue } from './valueFormats';

export const storageFigures: AreaFigures = (signals) => {
  const drive = rawDataOf(signals[0]);
  return [
    { labelKey: 'healthSignals.systemDrive', value: formatText(drive.drive) },
    { labelKey: 'healthSignals.capacity', value: formatGigabytes(drive.totalSpaceGb) },
    { labelKey: 'healthSignals.freeSpace', value: formatGigabytes(drive.freeSpaceGb) },
    { labelKey: 'healthSignals.freePercent', value: formatPercent(drive.freeSpacePercent) },
  ];
};

export function StorageDetail({ signals }: { signals: readonly Signal[] }) {
  const { text } = useLanguage();
  const volumes = recordsOf(rawDataOf(signals[0]).volumes);
  return (
    <DetailCard title={text('healthSignals.volumes')}>
      {volumes.length === 0 ? (
        <p>{text('healthSignals.noDetailedData')}</p>
      ) : (
        <div className="hs-table-frame">
          <table className="hs-table">
            <thead>
              <tr>
                <th scope="col">{text('healthSignals.volume')}</th>
                <th scope="col">{text('healthSignals.fileSystem')}</th>
                <th scope="col">{text('healthSignals.capacity')}</th>
                <th scope="col">{text('healthSignals.freeSpace')}</th>
                <th scope="col">{text('healthSignals.freePercent')}</th>
              </tr>
            </thead>
            <tbody>
              {volumes.map((volume, index) => {
                const drive = formatText(volume.drive);
                const name = formatText(volume.volumeName);
                return (
                  <tr key={index}>
                    <th scope="row">
                      {name === missingValue ? drive : `${drive} · ${name}`}
                      {volume.isSystemDrive === true && (
                        <span className="hs-chip">{text('healthSignals.system')}</span>
                      )}
                    </th>
                    <td>{formatText(volume.fileSystem)}</td>
                    <td>{formatGigabytes(volume.totalSpaceGb)}</td>
                    <td>{formatGigabytes(volume.freeSpaceGb)}</td>
                    <td>{formatPercent(volume.freeSpacePercent)}</td>
                  </tr>
                );
              })}
            </tbody>
          </table>
        </div>
      )}
    </DetailCard>
  );
}
