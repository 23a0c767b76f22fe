import { expect, it } from 'vitest';
import { domainLabel, moduleLabel } from './sourceLabel';

const text = (key: string) => `<${key}>`;

it.each([
  ['system', '<shell.windows>', '<shell.windows>'],
  // The chart names wmi, services and startup; the module list names performance.
  ['wmi', '<shell.wmi>', 'Wmi'],
  ['services', '<shell.services>', 'Services'],
  ['startup', '<source.startup>', 'Startup'],
  ['performance', 'Performance', '<shell.performance>'],
  ['applications', 'Applications', 'Applications'],
  ['bootLogon', 'BootLogon', 'BootLogon'],
  // Names of the object prototype are sources like any other.
  ['constructor', 'Constructor', 'Constructor'],
  ['', '—', '—'],
])('%j reads %j in the chart and %j in the module list', (source, domain, module) => {
  expect(domainLabel(source, text)).toBe(domain);
  expect(moduleLabel(source, text)).toBe(module);
});
