import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'servicing.eyebrow': 'Investigation',
    'servicing.title': 'Windows servicing',
    'servicing.subtitle':
      'Component store, CBS, system file integrity and Windows Setup evidence in one place.',
    'servicing.componentStore': 'Component store',
    'servicing.cbs': 'CBS servicing',
    'servicing.sfc': 'System file integrity (SFC)',
    'servicing.panther': 'Windows Setup (Panther)',
    'servicing.assessment': 'Telvora assessment',
    'servicing.healthyTitle': 'No servicing issue detected',
    'servicing.healthyDescription':
      'The component store, CBS, system file and Windows Setup evidence in this scan does not indicate a servicing problem.',
    'servicing.probableCause': 'Probable cause',
    'servicing.recommendedAction': 'Recommended action',
    'servicing.noData': 'No data was collected for this area in this scan.',
  },
  fr: {
    'servicing.eyebrow': 'Investigation',
    'servicing.title': 'Servicing Windows',
    'servicing.subtitle':
      'Magasin de composants, CBS, intégrité des fichiers système et Windows Setup réunis au même endroit.',
    'servicing.componentStore': 'Magasin de composants',
    'servicing.cbs': 'Servicing CBS',
    'servicing.sfc': 'Intégrité des fichiers système (SFC)',
    'servicing.panther': 'Windows Setup (Panther)',
    'servicing.assessment': 'Évaluation Telvora',
    'servicing.healthyTitle': 'Aucun problème de servicing détecté',
    'servicing.healthyDescription':
      'Les éléments du magasin de composants, de CBS, des fichiers système et de Windows Setup collectés dans ce scan n’indiquent aucun problème de servicing.',
    'servicing.probableCause': 'Cause probable',
    'servicing.recommendedAction': 'Action recommandée',
    'servicing.noData': 'Aucune donnée n’a été collectée pour cette zone dans ce scan.',
  },
};
