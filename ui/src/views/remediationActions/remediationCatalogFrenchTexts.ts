// The remediation catalog's words in French, by definition id. The catalog itself is written in
// English by the engine; everything else about a definition stays as the catalog gives it.
export interface DefinitionWords {
  title: string;
  description: string;
  estimatedDuration: string;
  changes: readonly string[];
  validationSteps: readonly string[];
}

export const remediationCatalogFrenchTexts: Readonly<Record<string, DefinitionWords>> = {
  'componentStore.restoreHealth': {
    title: 'Réparer le magasin de composants Windows',
    description: 'Exécute la réparation DISM prise en charge, puis valide le résultat.',
    estimatedDuration: '10–30 minutes',
    changes: [
      'Réparer les fichiers endommagés du magasin de composants avec DISM RestoreHealth.',
      'Utiliser Windows Update ou une source de réparation configurée si nécessaire.',
    ],
    validationSteps: [
      'Exécuter DISM CheckHealth après la réparation.',
      'Valider l’intégrité des fichiers système.',
      'Relancer un scan Telvora et comparer l’avant et l’après.',
    ],
  },
  'servicing.sfcScannow': {
    title: 'Réparer les fichiers système Windows protégés',
    description:
      'Exécute SFC /Scannow après confirmation de violations d’intégrité des fichiers système.',
    estimatedDuration: '10–30 minutes',
    changes: [
      'Réparer les fichiers système protégés avec Windows Resource Protection.',
      'Utiliser le magasin de composants Windows comme source de réparation lorsque nécessaire.',
    ],
    validationSteps: [
      'Exécuter SFC VerifyOnly après la réparation.',
      'Vérifier les éventuels échecs CBS restants.',
      'Relancer un scan Telvora et comparer le résultat.',
    ],
  },
  'windowsUpdate.resetComponents': {
    title: 'Réinitialiser les composants Windows Update',
    description:
      'Réinitialise l’état de travail local de Windows Update et valide ensuite les services de mise à jour.',
    estimatedDuration: '5–15 minutes',
    changes: [
      'Arrêter les services Windows Update concernés.',
      'Réinitialiser les dossiers de cache de mise à jour.',
      'Redémarrer les services requis.',
    ],
    validationSteps: [
      'Vérifier que les services requis existent et ne sont pas désactivés.',
      'Vérifier qu’un nouveau dossier de travail SoftwareDistribution existe.',
      'Relancer un scan Telvora.',
    ],
  },
  'services.restoreCriticalDefaults': {
    title: 'Restaurer les paramètres des services critiques',
    description:
      'Restaure uniquement les paramètres Windows approuvés par Telvora pour les services critiques pris en charge.',
    estimatedDuration: '3–10 minutes',
    changes: [
      'Restaurer les modes de démarrage approuvés pour la liste stricte de services Telvora.',
      'Démarrer uniquement les services qui doivent normalement rester actifs.',
    ],
    validationSteps: [
      'Vérifier le mode de démarrage de chaque service concerné.',
      'Vérifier l’état des services.',
      'Relancer le diagnostic des services critiques.',
    ],
  },
  'storage.cleanupTemporaryFiles': {
    title: 'Nettoyer les fichiers temporaires sûrs',
    description:
      'Supprime les fichiers temporaires approuvés puis recalcule l’espace libre du disque système.',
    estimatedDuration: '3–5 minutes',
    changes: [
      'Supprimer les fichiers temporaires Windows et utilisateur approuvés.',
      'Ne pas modifier les données de travail de Windows Update ; leur réinitialisation reste une remédiation distincte.',
    ],
    validationSteps: [
      'Recalculer l’espace libre du disque système.',
      'Confirmer que les services Windows Update restent sains.',
      'Relancer un scan Telvora.',
    ],
  },
};
