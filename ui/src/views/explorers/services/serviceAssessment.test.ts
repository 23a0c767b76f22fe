import { describe, expect, it } from 'vitest';
import { assessService, needsReview, type ServiceAssessment } from './serviceAssessment';
import { normaliseServiceInventory, type WindowsService } from './serviceInventory';
import {
  serviceRowsOf,
  servicesNeedingReview,
  sortServiceRows,
  visibleServiceRows,
} from './serviceRows';

describe('service assessment', () => {
  it.each<[string, Partial<WindowsService>, ServiceAssessment, boolean]>([
    [
      'critical, disabled and still running',
      { isTelvoraCritical: true, startMode: 'Disabled', state: 'Running' },
      'criticalDisabled',
      true,
    ],
    ['running', { startMode: 'Manual', state: 'Running' }, 'healthy', false],
    ['disabled', { startMode: 'Disabled', state: 'Stopped' }, 'disabled', false],
    ['manual and stopped', { startMode: 'Manual', state: 'Stopped' }, 'manualStoppedNormal', false],
    [
      'critical, automatic and stopped',
      { isTelvoraCritical: true, startMode: 'Auto', state: 'Stopped' },
      'criticalStopped',
      true,
    ],
    [
      'automatic and stopped',
      { startMode: 'Auto', state: 'Stopped' },
      'automaticStoppedReview',
      true,
    ],
    [
      'stopped with an unknown start mode',
      { startMode: 'Unknown', state: 'Stopped' },
      'unknown',
      false,
    ],
    ['automatic and paused', { startMode: 'Auto', state: 'Paused' }, 'unknown', false],
  ])('%s', (_case, service, assessment, review) => {
    const assessed = assessService({ isTelvoraCritical: false, ...service } as WindowsService);
    expect(assessed).toBe(assessment);
    expect(needsReview(assessed)).toBe(review);
  });
});

const document = {
  schemaVersion: '1.0',
  services: [
    { name: 'svc10', displayName: 'Agent 10', state: 'Stopped', startMode: 'Auto' },
    { name: 'svc2', displayName: 'agent 2', state: 'Stopped', startMode: 'Auto' },
    {
      name: 'BITS',
      displayName: 'Background Intelligent Transfer Service',
      state: 'Stopped',
      startMode: 'Disabled',
      isTelvoraCritical: true,
      startName: 'LocalSystem',
    },
    {
      name: 'Spooler',
      displayName: 'Print Spooler',
      state: 'running',
      startMode: 'Boot',
      delayedAutoStart: 'true',
      processId: '812',
      exitCode: null,
      description: '  ',
      requiredServices: ['RPCSS', 7, null, 'http'],
      dependentServices: 'Fax',
    },
    { name: 'wuauserv', displayName: 'Windows Update', state: 'Running', startMode: 'Manual' },
    { name: 'no display name' },
    [],
  ],
};

describe('services inventory', () => {
  it('normalises every field to one type and counts the states', () => {
    const inventory = normaliseServiceInventory(document);
    expect(inventory.services.map((service) => service.name)).toEqual([
      'svc10',
      'svc2',
      'BITS',
      'Spooler',
      'wuauserv',
    ]);
    expect(inventory.services[3]).toMatchObject({
      state: 'Unknown',
      startMode: 'Unknown',
      delayedAutoStart: false,
      processId: 0,
      exitCode: 0,
      description: null,
      startName: null,
      requiredServices: ['RPCSS', 'http'],
      dependentServices: [],
      isTelvoraCritical: false,
    });
    expect(inventory).toMatchObject({
      serviceCount: 5,
      runningCount: 1,
      stoppedCount: 3,
      automaticStoppedCount: 2,
      disabledCount: 1,
    });
  });

  it('sorts by assessment: critical first, then by name with numbers by value', () => {
    const rows = serviceRowsOf(normaliseServiceInventory(document).services, 'en');
    const sorted = sortServiceRows(rows, { key: 'assessment', direction: 'ascending' }, 'en');
    expect(sorted.map((row) => row.service.name)).toEqual([
      'BITS',
      'svc2',
      'svc10',
      'Spooler',
      'wuauserv',
    ]);
    expect(servicesNeedingReview(rows)).toBe(3);
  });

  it('filters and searches together', () => {
    const rows = serviceRowsOf(normaliseServiceInventory(document).services, 'en');
    const names = (filter: Parameters<typeof visibleServiceRows>[1], query = '') =>
      visibleServiceRows(rows, filter, query, 'en').map((row) => row.service.name);
    expect(names('running')).toEqual(['wuauserv']);
    expect(names('stopped')).toEqual(['svc10', 'svc2', 'BITS']);
    expect(names('attention')).toEqual(['svc10', 'svc2', 'BITS']);
    expect(names('critical')).toEqual(['BITS']);
    expect(names('attention', 'localsystem')).toEqual(['BITS']);
    expect(names('all', 'SPOOLER')).toEqual(['Spooler']);
  });
});
