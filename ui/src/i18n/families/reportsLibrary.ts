import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'reportsLibrary.libraryTitle': 'Report library',
    'reportsLibrary.librarySubtitle': 'Reports found in the local reports folder, newest first.',
    'reportsLibrary.title': 'Reports',
    'reportsLibrary.subtitle':
      'Generate, find and open the diagnostic reports stored on this computer.',
    'reportsLibrary.generate': 'Generate report',
    'reportsLibrary.openFolder': 'Open folder',
    'reportsLibrary.storedReports': 'Stored reports',
    'reportsLibrary.currentEndpoint': 'Current endpoint',
    'reportsLibrary.latestReport': 'Latest report',
    'reportsLibrary.search': 'Search by computer, file name or scan ID…',
    'reportsLibrary.refresh': 'Refresh',
    'reportsLibrary.loading': 'Loading reports…',
    'reportsLibrary.loadFailed': 'Reports could not be loaded: {error}',
    'reportsLibrary.noSearchResults': 'No report matches this search.',
    'reportsLibrary.emptyTitle': 'No report yet',
    'reportsLibrary.emptyDescription':
      'Generate a report from the current scan to keep a PDF copy of the diagnosis.',
    'reportsLibrary.current': 'Current',
    'reportsLibrary.generated': 'Generated',
    'reportsLibrary.health': 'Health',
    'reportsLibrary.size': 'Size',
    'reportsLibrary.open': 'Open',
    'reportsLibrary.storageNote':
      'Telvora Vuze stores reports locally in Downloads\\Telvora Reports. Centralized report history and fleet reporting remain Telvora Pro capabilities.',
  },
  fr: {
    'reportsLibrary.libraryTitle': 'Bibliothèque de rapports',
    'reportsLibrary.librarySubtitle':
      'Rapports trouvés dans le dossier local des rapports, du plus récent au plus ancien.',
    'reportsLibrary.title': 'Rapports',
    'reportsLibrary.subtitle':
      'Générez, retrouvez et ouvrez les rapports de diagnostic stockés sur cet ordinateur.',
    'reportsLibrary.generate': 'Générer un rapport',
    'reportsLibrary.openFolder': 'Ouvrir le dossier',
    'reportsLibrary.storedReports': 'Rapports stockés',
    'reportsLibrary.currentEndpoint': 'Poste actuel',
    'reportsLibrary.latestReport': 'Dernier rapport',
    'reportsLibrary.search': 'Rechercher par ordinateur, nom de fichier ou ID de scan…',
    'reportsLibrary.refresh': 'Actualiser',
    'reportsLibrary.loading': 'Chargement des rapports…',
    'reportsLibrary.loadFailed': 'Impossible de charger les rapports : {error}',
    'reportsLibrary.noSearchResults': 'Aucun rapport ne correspond à cette recherche.',
    'reportsLibrary.emptyTitle': 'Aucun rapport pour le moment',
    'reportsLibrary.emptyDescription':
      'Générez un rapport à partir du scan actuel pour conserver une copie PDF du diagnostic.',
    'reportsLibrary.current': 'Actuel',
    'reportsLibrary.generated': 'Généré',
    'reportsLibrary.health': 'Santé',
    'reportsLibrary.size': 'Taille',
    'reportsLibrary.open': 'Ouvrir',
    'reportsLibrary.storageNote':
      'Telvora Vuze stocke les rapports localement dans Downloads\\Telvora Reports. L’historique centralisé et les rapports de parc restent des fonctionnalités Telvora Pro.',
  },
};
