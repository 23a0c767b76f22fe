// The English and French tables, assembled from one file per key family.
import type { FamilyTexts } from './FamilyTexts';
import type { TextTables } from './lookUpText';
import { texts as language } from './families/language';
import { texts as theme } from './families/theme';
import { texts as shell } from './families/shell';
import { texts as healthSignals } from './families/healthSignals';
import { texts as bootLogon } from './families/bootLogon';
import { texts as drivers } from './families/drivers';
import { texts as eventLogs } from './families/eventLogs';
import { texts as servicing } from './families/servicing';
import { texts as wmi } from './families/wmi';
import { texts as operationsUi } from './families/operationsUi';
import { texts as reportsLibrary } from './families/reportsLibrary';
import { texts as operations } from './families/operations';
import { texts as history } from './families/history';
import { texts as topbar } from './families/topbar';
import { texts as scan } from './families/scan';
import { texts as empty } from './families/empty';
import { texts as overview } from './families/overview';
import { texts as health } from './families/health';
import { texts as visual } from './families/visual';
import { texts as problems } from './families/problems';
import { texts as common } from './families/common';
import { texts as updatesWorkspace } from './families/updatesWorkspace';
import { texts as findings } from './families/findings';
import { texts as modules } from './families/modules';
import { texts as analysis } from './families/analysis';
import { texts as technical } from './families/technical';
import { texts as footer } from './families/footer';
import { texts as state } from './families/state';
import { texts as severity } from './families/severity';
import { texts as drawer } from './families/drawer';
import { texts as deep } from './families/deep';
import { texts as sfc } from './families/sfc';
import { texts as remediation } from './families/remediation';
import { texts as comparison } from './families/comparison';
import { texts as report } from './families/report';
import { texts as servicesExplorer } from './families/servicesExplorer';
import { texts as applications } from './families/applications';
import { texts as systemInfo } from './families/systemInfo';
import { texts as source } from './families/source';
import { texts as runtime } from './families/runtime';
import { texts as simulated } from './families/simulated';
import { texts as fleet } from './families/fleet';

export const dictionaryFamilies: Readonly<Record<string, FamilyTexts>> = {
  language,
  theme,
  shell,
  healthSignals,
  bootLogon,
  drivers,
  eventLogs,
  servicing,
  wmi,
  operationsUi,
  reportsLibrary,
  operations,
  history,
  topbar,
  scan,
  empty,
  overview,
  health,
  visual,
  problems,
  common,
  updatesWorkspace,
  findings,
  modules,
  analysis,
  technical,
  footer,
  state,
  severity,
  drawer,
  deep,
  sfc,
  remediation,
  comparison,
  report,
  servicesExplorer,
  applications,
  systemInfo,
  source,
  runtime,
  simulated,
  fleet,
};

function joinTables(language: 'en' | 'fr'): Record<string, string> {
  const table: Record<string, string> = {};
  for (const family of Object.values(dictionaryFamilies)) Object.assign(table, family[language]);
  return table;
}

export const dictionary: TextTables = { en: joinTables('en'), fr: joinTables('fr') };
