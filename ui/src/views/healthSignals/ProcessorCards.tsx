import { useLanguage } from '../../i18n/LanguageProvider';
import type { Signal } from '../../model/analysisRecords';
import { DetailCard } from './DetailCard';
import { FactRows } from './FactRows';
import { rawDataOf, recordsOf, type RawRecord } from './rawData';
import { formatClock, formatNumber, formatText, missingValue } from './valueFormats';

// A process figure; the collector leaves it out when it could not read it, which reads as 0.
function amount(value: unknown): string {
  const written = formatNumber(value);
  return written === missingValue ? '0' : written;
}

function ProcessList({
  title,
  processes,
  figure,
}: {
  title: string;
  processes: readonly RawRecord[];
  figure: (process: RawRecord) => string;
}) {
  return (
    <div>
      <h3>{title}</h3>
      {processes.length === 0 ? (
        <p className="hs-muted">{missingValue}</p>
      ) : (
        <ol className="hs-rows">
          {processes.map((process, index) => (
            <li key={index} className="hs-row">
              <span className="hs-row-title">{formatText(process.name)}</span>
              <span className="hs-row-value">{figure(process)}</span>
            </li>
          ))}
        </ol>
      )}
    </div>
  );
}

export function ProcessorCards({ signal }: { signal: Signal | undefined }) {
  const { text } = useLanguage();
  if (!signal) return null;
  const cpu = rawDataOf(signal);
  return (
    <div className="hs-detail-grid">
      <DetailCard title={text('healthSignals.processorDetails')}>
        <FactRows
          facts={[
            { label: text('healthSignals.processor'), value: formatText(cpu.processorName) },
            { label: text('healthSignals.cores'), value: formatNumber(cpu.physicalCores) },
            {
              label: text('healthSignals.logicalProcessors'),
              value: formatNumber(cpu.logicalProcessors),
            },
            { label: text('healthSignals.maxClock'), value: formatClock(cpu.maxClockMhz) },
          ]}
        />
      </DetailCard>
      <DetailCard title={text('healthSignals.processes')}>
        <div className="hs-detail-grid">
          <ProcessList
            title={text('healthSignals.topCpuTime')}
            processes={recordsOf(cpu.topProcesses)}
            figure={(process) => `${amount(process.cpuSeconds)}s`}
          />
          <ProcessList
            title={text('healthSignals.topMemory')}
            processes={recordsOf(cpu.topMemoryProcesses)}
            figure={(process) => `${amount(process.workingSetMb)} MB`}
          />
        </div>
      </DetailCard>
    </div>
  );
}
