// The four key figures at the top of the WMI health analyzer.
import type { TextValues } from '../../i18n/lookUpText';
import { missingValue } from '../investigations/rawReading';
import type { TileReading } from '../investigations/tileReading';
import type { WmiRecord } from './wmiRecord';

type TextLookup = (key: string, values?: TextValues) => string;

export function latencyText(latencyMs: number | null): string {
  return latencyMs === null ? missingValue : `${latencyMs} ms`;
}

export function wmiTiles(record: WmiRecord, text: TextLookup): TileReading[] {
  const { service, repository, cimv2Query } = record;
  const passed = cimv2Query.success === true;
  return [
    {
      labelKey: 'wmi.service',
      value: service.state ?? text('state.unknown'),
      detail: service.startMode ?? missingValue,
      amber: service.running === false || service.disabled === true,
    },
    {
      labelKey: 'wmi.repository',
      value: repository.state ?? text('state.unknown'),
      detail: null,
      amber: repository.state !== 'Consistent',
    },
    {
      labelKey: 'wmi.coreQuery',
      value: text(passed ? 'wmi.passed' : 'wmi.failed'),
      detail: cimv2Query.latencyMs === null ? null : latencyText(cimv2Query.latencyMs),
      amber: !passed,
    },
    {
      labelKey: 'wmi.recentErrors',
      value: String(record.recentErrorCount),
      detail: text('wmi.activityContext'),
      amber: false,
    },
  ];
}
