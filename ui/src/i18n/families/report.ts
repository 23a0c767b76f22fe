import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'report.export': 'Export report',
    'report.exporting': 'Exporting…',
    'report.saved': 'Report saved to {path}',
    'report.failed': 'Report export failed: {error}',
    'report.unavailableIncompleteScan':
      'Report export is unavailable because this scan does not contain enough completed diagnostic data.',
  },
  fr: {
    'report.export': 'Exporter le rapport',
    'report.exporting': 'Export en cours…',
    'report.saved': 'Rapport enregistré dans {path}',
    'report.failed': 'Échec de l’export du rapport : {error}',
    'report.unavailableIncompleteScan':
      'L’export du rapport est indisponible car ce scan ne contient pas suffisamment de données de diagnostic complètes.',
  },
};
