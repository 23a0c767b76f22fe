// One driver and its device in full: what Windows reports wrong with the device, the driver's
// files and signature, the device's identity and hardware ids.
import { useId, useRef } from 'react';
import { useLanguage } from '../../../i18n/LanguageProvider';
import { DetailsPanel } from '../DetailsPanel';
import { dash, orDash } from '../documentFields';
import { driverDateText } from '../explorerDates';
import { FactRows } from '../FactRows';
import { ToneBadge } from '../ToneBadge';
import { deviceProblemText } from './deviceProblemCodes';
import type { InstalledDriver } from './driverInventory';
import { driverAssessmentTone } from './driverRows';
import { driverAssessmentKey } from './driverWords';

export function DriverDetailsPanel({
  driver,
  onClose,
}: {
  driver: InstalledDriver;
  onClose: () => void;
}) {
  const { locale, text } = useLanguage();
  const titleId = useId();
  const closeButton = useRef<HTMLButtonElement>(null);
  const code = driver.configManagerErrorCode;
  const meaning = deviceProblemText(code);
  const signed =
    driver.isSigned === null
      ? text('state.unknown')
      : text(driver.isSigned ? 'common.yes' : 'common.no');
  return (
    <DetailsPanel
      labelledBy={titleId}
      maxWidth={650}
      backdropLabel={text('drivers.closeDetails')}
      initialFocus={closeButton}
      onClose={onClose}
    >
      <div className="explorer-panel-head">
        <div>
          <p className="view-eyebrow">{text('drivers.details')}</p>
          <h2 id={titleId}>{orDash(driver.deviceName)}</h2>
          <p className="explorer-muted">{orDash(driver.deviceClass)}</p>
          <ToneBadge tone={driverAssessmentTone[driver.assessment]}>
            {text(driverAssessmentKey[driver.assessment])}
          </ToneBadge>
        </div>
        <button ref={closeButton} type="button" className="secondary-button" onClick={onClose}>
          {text('common.close')}
        </button>
      </div>
      {driver.assessment === 'deviceError' && (
        <div className="explorer-callout explorer-callout-red">
          <h3>{text('drivers.deviceProblemTitle')}</h3>
          <p>{text('drivers.deviceProblemDescription', { code, meaning })}</p>
        </div>
      )}
      {driver.assessment === 'unsignedReview' && (
        <div className="explorer-callout explorer-callout-amber">
          <h3>{text('drivers.signatureReviewTitle')}</h3>
          <p>{text('drivers.signatureReviewDescription')}</p>
        </div>
      )}
      <section className="explorer-panel-section">
        <h3>{text('drivers.driverInformation')}</h3>
        <FactRows
          facts={[
            { label: text('drivers.provider'), value: driver.provider },
            { label: text('drivers.version'), value: driver.version, monospaced: true },
            {
              label: text('drivers.date'),
              value: driver.driverDate === null ? null : driverDateText(driver.driverDate, locale),
            },
            { label: text('drivers.inf'), value: driver.infName, monospaced: true },
            { label: text('drivers.driverFile'), value: driver.driverName, monospaced: true },
            { label: text('drivers.signer'), value: driver.signer },
            { label: text('drivers.signed'), value: signed },
          ]}
        />
      </section>
      <section className="explorer-panel-section">
        <h3>{text('drivers.deviceInformation')}</h3>
        <FactRows
          facts={[
            { label: text('drivers.manufacturer'), value: driver.manufacturer },
            { label: text('drivers.deviceClass'), value: driver.deviceClass },
            { label: text('drivers.deviceId'), value: driver.deviceId, monospaced: true },
            { label: text('drivers.classGuid'), value: driver.classGuid, monospaced: true },
            { label: text('drivers.pnpStatus'), value: driver.pnpStatus },
            { label: text('drivers.errorCode'), value: `${code} · ${meaning}` },
          ]}
        />
      </section>
      <section className="explorer-panel-section">
        <h3>{text('drivers.hardwareIds')}</h3>
        {driver.hardwareIds.length === 0 ? (
          <p>{dash}</p>
        ) : (
          driver.hardwareIds.map((id, index) => (
            <pre key={index} className="explorer-code">
              {id}
            </pre>
          ))
        )}
      </section>
      <p className="explorer-note">{text('drivers.ageNote')}</p>
    </DetailsPanel>
  );
}
