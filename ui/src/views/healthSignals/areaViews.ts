// What each health-signal section puts in the shared frame.
import type { ComponentType } from 'react';
import type { Signal } from '../../model/analysisRecords';
import { DevicesDetail, devicesFigures } from './devicesArea';
import type { HealthArea } from './healthArea';
import type { AreaFigures } from './keyFigures';
import { NetworkDetail, networkFigures } from './networkArea';
import { PerformanceDetail, performanceFigures } from './performanceArea';
import { SecurityDetail, securityFigures } from './securityArea';
import { StorageDetail, storageFigures } from './storageArea';

export interface AreaView {
  titleKey: string;
  subtitleKey: string;
  figures: AreaFigures;
  Detail: ComponentType<{ signals: readonly Signal[] }>;
  closingNoteKey?: string;
}

export const areaViews: Record<HealthArea, AreaView> = {
  performance: {
    titleKey: 'healthSignals.performanceTitle',
    subtitleKey: 'healthSignals.performanceSubtitle',
    figures: performanceFigures,
    Detail: PerformanceDetail,
  },
  storage: {
    titleKey: 'healthSignals.storageTitle',
    subtitleKey: 'healthSignals.storageSubtitle',
    figures: storageFigures,
    Detail: StorageDetail,
  },
  security: {
    titleKey: 'healthSignals.securityTitle',
    subtitleKey: 'healthSignals.securitySubtitle',
    figures: securityFigures,
    Detail: SecurityDetail,
  },
  devices: {
    titleKey: 'healthSignals.devicesTitle',
    subtitleKey: 'healthSignals.devicesSubtitle',
    figures: devicesFigures,
    Detail: DevicesDetail,
  },
  network: {
    titleKey: 'healthSignals.networkTitle',
    subtitleKey: 'healthSignals.networkSubtitle',
    figures: networkFigures,
    Detail: NetworkDetail,
    closingNoteKey: 'healthSignals.networkNote',
  },
};
