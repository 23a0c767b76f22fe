// The Windows system information view's content, written for display from the inventory signal.
import type { AnalysisResult } from '../../model/analysisRecords';
import type { DisplayContext } from '../healthSignals/keyFigures';
import { recordOf, signalById, type RawRecord } from '../healthSignals/rawData';
import {
  formatBytesAsGigabytes,
  formatDays,
  formatMediumDateTime,
  formatNumber,
  formatText,
  formatTpm,
  missingValue,
  type TextLookup,
} from '../healthSignals/valueFormats';

export interface SystemFact {
  labelKey: string;
  value: string;
}

export interface SystemCard {
  titleKey: string;
  facts: SystemFact[];
}

export interface SystemInformation {
  model: string;
  computerName: string;
  collected: string;
  cards: SystemCard[];
}

function isObject(value: unknown): value is RawRecord {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function joinPresent(parts: readonly unknown[]): string {
  const present = parts.map(formatText).filter((part) => part !== missingValue);
  return present.length > 0 ? present.join(' ') : missingValue;
}

function build(windows: RawRecord): string {
  const number = formatText(windows.buildNumber);
  if (number === missingValue) return missingValue;
  const revision = formatText(windows.updateBuildRevision);
  return revision === missingValue ? number : `${number}.${revision}`;
}

function secureBoot(value: unknown, text: TextLookup): string {
  if (value === true) return text('systemInfo.enabled');
  if (value === false) return text('systemInfo.disabled');
  return text('state.unknown');
}

// Nothing when the scan carries no inventory object: the view then says so.
export function systemInformation(
  scan: AnalysisResult,
  { text, locale }: DisplayContext,
): SystemInformation | null {
  const raw = signalById(scan.signals, 'system.information')?.rawData;
  if (!isObject(raw)) return null;
  const device = recordOf(raw.device);
  const windows = recordOf(raw.windows);
  const hardware = recordOf(raw.hardware);
  const session = recordOf(raw.session);
  const firmware = recordOf(raw.firmware);
  const security = recordOf(raw.security);
  const storage = recordOf(raw.storage);
  const deviceName = formatText(device.computerName);
  const when = (value: unknown) => formatMediumDateTime(value, locale);
  return {
    model: joinPresent([device.manufacturer, device.model]),
    computerName: deviceName !== missingValue ? deviceName : formatText(scan.computerName),
    collected: text('systemInfo.collected', { date: when(scan.finishedAt) }),
    cards: [
      {
        titleKey: 'systemInfo.device',
        facts: [
          { labelKey: 'systemInfo.computerName', value: deviceName },
          { labelKey: 'systemInfo.manufacturer', value: formatText(device.manufacturer) },
          { labelKey: 'systemInfo.model', value: formatText(device.model) },
          { labelKey: 'systemInfo.serialNumber', value: formatText(device.serialNumber) },
          { labelKey: 'systemInfo.systemType', value: formatText(device.systemType) },
          { labelKey: 'systemInfo.loggedOnUser', value: formatText(device.loggedOnUser) },
        ],
      },
      {
        titleKey: 'systemInfo.windows',
        facts: [
          { labelKey: 'systemInfo.edition', value: formatText(windows.caption) },
          { labelKey: 'systemInfo.release', value: formatText(windows.displayVersion) },
          { labelKey: 'systemInfo.build', value: build(windows) },
          { labelKey: 'systemInfo.architecture', value: formatText(windows.architecture) },
          { labelKey: 'systemInfo.installDate', value: when(windows.installDate) },
          { labelKey: 'systemInfo.lastBoot', value: when(windows.lastBootTime) },
        ],
      },
      {
        titleKey: 'systemInfo.hardware',
        facts: [
          { labelKey: 'systemInfo.processor', value: formatText(hardware.processor) },
          { labelKey: 'systemInfo.physicalCores', value: formatNumber(hardware.physicalCores) },
          {
            labelKey: 'systemInfo.logicalProcessors',
            value: formatNumber(hardware.logicalProcessors),
          },
          { labelKey: 'systemInfo.memory', value: formatBytesAsGigabytes(hardware.memoryBytes) },
          {
            labelKey: 'systemInfo.uptime',
            value: formatDays(session.uptimeDays, text, 'systemInfo.days'),
          },
        ],
      },
      {
        titleKey: 'systemInfo.firmwareSecurity',
        facts: [
          { labelKey: 'systemInfo.biosManufacturer', value: formatText(firmware.manufacturer) },
          { labelKey: 'systemInfo.biosVersion', value: formatText(firmware.biosVersion) },
          { labelKey: 'systemInfo.biosDate', value: when(firmware.biosReleaseDate) },
          { labelKey: 'systemInfo.firmwareType', value: formatText(firmware.firmwareType) },
          {
            labelKey: 'systemInfo.secureBoot',
            value: secureBoot(security.secureBootEnabled, text),
          },
          {
            labelKey: 'systemInfo.tpm',
            value: formatTpm(security.tpmPresent, security.tpmVersion, security.tpmReady, text),
          },
        ],
      },
      {
        titleKey: 'systemInfo.storage',
        facts: [
          { labelKey: 'systemInfo.systemDrive', value: formatText(storage.systemDrive) },
          { labelKey: 'systemInfo.capacity', value: formatBytesAsGigabytes(storage.capacityBytes) },
          { labelKey: 'systemInfo.freeSpace', value: formatBytesAsGigabytes(storage.freeBytes) },
        ],
      },
    ],
  };
}
