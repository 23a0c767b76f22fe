// The host's fleet: the latest stored scan of every computer, the problems they share, scans of
// several computers at once and scan files brought from elsewhere. Failures reject with the
// host's own sentence.
import type { Locale } from '../i18n/locales';
import { invokeHostCommand } from './hostClient';

export type FleetBand = 'healthy' | 'needsAttention' | 'degraded' | 'critical';

export type FleetProblemSeverity = 'critical' | 'high' | 'medium' | 'low';

export interface FleetProblemHeading {
  id: string;
  severity: FleetProblemSeverity;
  titles: Readonly<Record<Locale, string>>;
}

export interface FleetRow {
  // The name the computer reported, else the typed target.
  computerName: string;
  // The name that was typed: the key its scans are stored under.
  targetComputerName: string;
  scanId: string;
  finishedAt: string;
  // False when the latest scan had no usable data: no score, no band.
  usable: boolean;
  healthScore: number | null;
  band: FleetBand | null;
  previousScore: number | null;
  scoreChange: number | null;
  scanCount: number;
  problemCount: number;
  topProblem: FleetProblemHeading | null;
  simulated: boolean;
  // Who stored the latest scan, in a team store; read through readRecordedBy.
  recordedBy?: unknown;
}

export interface FleetProblemComputer {
  computerName: string;
  targetComputerName: string;
  scanId: string;
  healthScore: number | null;
  simulated: boolean;
}

export interface FleetProblem extends FleetProblemHeading {
  computerCount: number;
  computers: FleetProblemComputer[];
}

export interface RefusedTarget {
  name: string;
  reason: string;
}

export interface FleetScanStart {
  fleetScanId: string;
  total: number;
  refused: RefusedTarget[];
  duplicates: number;
}

export type FleetScanState = 'running' | 'stopping' | 'completed' | 'stopped';

export type FleetTargetState =
  'waiting' | 'running' | 'completed' | 'unavailable' | 'failed' | 'stopped';

export interface FleetScanTarget {
  name: string;
  state: FleetTargetState;
  collectorIndex?: number;
  collectorTotal?: number;
  elapsedMs?: number;
  computerName?: string;
  healthScore?: number | null;
  band?: FleetBand | null;
  problemCount?: number;
  topProblem?: FleetProblemHeading | null;
  error?: string;
  simulated?: boolean;
}

export interface FleetScanStatus {
  fleetScanId: string;
  state: FleetScanState;
  total: number;
  done: number;
  parallel: number;
  targets: FleetScanTarget[];
}

export interface ImportedScanFile {
  fileName: string;
  kind: 'payload' | 'analysisResult';
  computerName: string;
  scanId: string;
  usable: boolean;
  healthScore: number | null;
  simulated: boolean;
}

export async function listFleet(): Promise<FleetRow[]> {
  return (await invokeHostCommand<{ computers: FleetRow[] }>('list_fleet')).computers;
}

export async function listFleetProblems(): Promise<FleetProblem[]> {
  return (await invokeHostCommand<{ problems: FleetProblem[] }>('list_fleet_problems')).problems;
}

export function startFleetScan(targets: readonly string[], parallel: number) {
  return invokeHostCommand<FleetScanStart>('start_fleet_scan', { targets, parallel });
}

export function getFleetScan(fleetScanId: string) {
  return invokeHostCommand<FleetScanStatus>('get_fleet_scan', { fleetScanId });
}

export function stopFleetScan(fleetScanId: string) {
  return invokeHostCommand<FleetScanStatus>('stop_fleet_scan', { fleetScanId });
}

export function importScanFile(fileName: string, text: string) {
  return invokeHostCommand<ImportedScanFile>('import_scan_file', { fileName, text });
}
