import type { FamilyTexts } from '../FamilyTexts';

export const texts: FamilyTexts = {
  en: {
    'visual.healthByDomain': 'Health by domain',
    'visual.healthByDomainSubtitle': 'Domains with the lowest health in this scan',
    'visual.signalHealthNote':
      'Telvora-interpreted health · based on active diagnoses rather than isolated raw signals',
  },
  fr: {
    'visual.healthByDomain': 'Santé par domaine',
    'visual.healthByDomainSubtitle': 'Domaines les moins sains de ce scan',
    'visual.signalHealthNote':
      'Santé interprétée par Telvora · basée sur les diagnostics actifs, pas sur les signaux bruts isolés',
  },
};
