import { useLanguage } from '../../i18n/LanguageProvider';
import type { Signal } from '../../model/analysisRecords';
import { DetailCard } from './DetailCard';
import { healthSignalText } from './healthSignalTexts';
import { rawDataOf, recordsOf, type RawRecord } from './rawData';
import { formatEventTime, formatNumber, formatText, missingValue } from './valueFormats';

function countOrZero(value: unknown): string {
  const written = formatNumber(value);
  return written === missingValue ? '0' : written;
}

export function HardwareReliabilityCard({ signal }: { signal: Signal | undefined }) {
  const { locale } = useLanguage();
  const own = (key: Parameters<typeof healthSignalText>[1]) => healthSignalText(locale, key);
  const raw = rawDataOf(signal);
  const events: RawRecord[] = [
    ...recordsOf(raw.wheaEvents).slice(0, 5),
    ...recordsOf(raw.storageEvents).slice(0, 3),
  ];
  const figures = [
    { label: own('wheaLast7d'), value: countOrZero(raw.wheaLast7d) },
    { label: own('uncorrectedWhea'), value: countOrZero(raw.uncorrectedWheaCount) },
    { label: own('correctedWhea'), value: countOrZero(raw.correctedWheaCount) },
    { label: own('storageResets'), value: countOrZero(raw.storageReliabilityLast7d) },
  ];
  return (
    <DetailCard title={own('hardwareReliability')}>
      <dl className="hs-mini-figures">
        {figures.map((figure) => (
          <div key={figure.label}>
            <dt>{figure.label}</dt>
            <dd>{figure.value}</dd>
          </div>
        ))}
      </dl>
      {events.length === 0 ? (
        <p>{own('noHardwareEvidence')}</p>
      ) : (
        <ul className="hs-rows">
          {events.map((event, index) => {
            const provider = formatText(event.provider);
            return (
              <li key={index} className="hs-row">
                <div className="hs-row-body">
                  <p className="hs-row-title">
                    {healthSignalText(locale, 'providerEvent', {
                      provider: provider === missingValue ? own('defaultProvider') : provider,
                      eventId: formatText(event.eventId),
                    })}
                  </p>
                  <p className="hs-muted">{formatEventTime(event.observedAt, locale)}</p>
                </div>
              </li>
            );
          })}
        </ul>
      )}
    </DetailCard>
  );
}
