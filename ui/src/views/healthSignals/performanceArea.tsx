// Performance: processor and memory load with the latest boot as key figures; boot history,
// processor and busiest processes in the detail block.
import type { Signal } from '../../model/analysisRecords';
import { BootLogonCard } from './BootLogonCard';
import type { AreaFigures } from './keyFigures';
import { ProcessorCards } from './ProcessorCards';
import { rawDataOf, recordOf, signalById } from './rawData';
import { formatDuration, formatPercent } from './valueFormats';

export const performanceFigures: AreaFigures = (signals) => {
  const cpu = rawDataOf(signalById(signals, 'cpu.load.average'));
  const memory = rawDataOf(signalById(signals, 'memory.physical.usage'));
  const latest = recordOf(rawDataOf(signalById(signals, 'performance.bootLogon')).latest);
  return [
    { labelKey: 'healthSignals.cpu', value: formatPercent(cpu.averageCpuLoad) },
    { labelKey: 'healthSignals.memoryUsage', value: formatPercent(memory.memoryUsagePercent) },
    { labelKey: 'bootLogon.latestBoot', value: formatDuration(latest.bootTimeMs) },
    {
      labelKey: 'bootLogon.logonWait',
      value: formatDuration(latest.interactiveLogonProcessingTimeMs),
    },
  ];
};

export function PerformanceDetail({ signals }: { signals: readonly Signal[] }) {
  return (
    <>
      <BootLogonCard signal={signalById(signals, 'performance.bootLogon')} />
      <ProcessorCards signal={signalById(signals, 'cpu.load.average')} />
    </>
  );
}
