// The four key figures at the top of the Windows Update workspace.
import type { Locale } from '../../i18n/locales';
import type { TextValues } from '../../i18n/lookUpText';
import { investigationTime } from '../investigations/investigationTime';
import { missingValue } from '../investigations/rawReading';
import type { TileReading } from '../investigations/tileReading';
import type { UpdateWorkspaceRecord } from './updateWorkspaceRecord';

type TextLookup = (key: string, values?: TextValues) => string;

// From this many recent installation failures the figure asks for attention.
export const failuresNeedingAttention = 3;

function yesNoUnknown(value: boolean | null, text: TextLookup): string {
  if (value === null) return text('state.unknown');
  return text(value ? 'common.yes' : 'common.no');
}

export function updateTiles(
  record: UpdateWorkspaceRecord,
  text: TextLookup,
  locale: Locale,
): TileReading[] {
  const days = record.daysSinceLastSuccessfulUpdate;
  const serviceMissing = record.updateServiceExists === false;
  const failures = record.recentFailures.length;
  return [
    {
      labelKey: 'updatesWorkspace.lastSuccess',
      value: investigationTime(record.lastSuccessfulUpdateDate, locale),
      detail: days === null ? null : text('updatesWorkspace.daysAgo', { count: days }),
      amber: false,
    },
    {
      labelKey: 'updatesWorkspace.pendingReboot',
      value: yesNoUnknown(record.pendingReboot, text),
      detail: null,
      amber: record.pendingReboot === true,
    },
    {
      labelKey: 'updatesWorkspace.updateService',
      value: serviceMissing
        ? text('updatesWorkspace.notFound')
        : (record.updateServiceStatus ?? text('state.unknown')),
      detail: record.updateServiceStartType ?? missingValue,
      amber: serviceMissing || record.updateServiceStartType === 'Disabled',
    },
    {
      labelKey: 'updatesWorkspace.recentFailures',
      value: String(failures),
      detail: null,
      amber: failures >= failuresNeedingAttention,
    },
  ];
}
