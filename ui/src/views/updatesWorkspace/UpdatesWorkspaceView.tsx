// The Windows Update workspace: the update client's state, its services, the recent
// installation failures and the cache, with the engine's findings on them.
import { useId, useMemo } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import { DiagnosisCards } from '../investigations/DiagnosisCards';
import { InvestigationHeader } from '../investigations/InvestigationHeader';
import { InvestigationTiles } from '../investigations/InvestigationTiles';
import { StatusBadge } from '../investigations/StatusBadge';
import { statusTone } from '../investigations/statusTone';
import type { SectionViewProps } from '../sectionViewProps';
import { UpdateCacheCard } from './UpdateCacheCard';
import { UpdateFailuresCard } from './UpdateFailuresCard';
import { UpdateServicesCard } from './UpdateServicesCard';
import { updateTiles } from './updateTiles';
import { updateWorkspaceRecord } from './updateWorkspaceRecord';
import '../../styles/investigations.css';

const assessmentKeys = {
  title: 'updatesWorkspace.telvoraAssessment',
  healthyTitle: 'updatesWorkspace.noIssueTitle',
  healthyDescription: 'updatesWorkspace.noIssueDescription',
  probableCause: 'updatesWorkspace.probableCause',
  recommendedAction: 'updatesWorkspace.recommendedAction',
  confidence: 'updatesWorkspace.confidence',
};

export function UpdatesWorkspaceView({ scan }: SectionViewProps) {
  const { locale, text } = useLanguage();
  const titleId = useId();
  const record = useMemo(() => updateWorkspaceRecord(scan.signals, scan.diagnoses), [scan]);
  const tone = statusTone(record.overallStatus);
  return (
    <section className="inv-view" aria-labelledby={titleId}>
      <InvestigationHeader
        titleId={titleId}
        family="updatesWorkspace"
        badge={<StatusBadge tone={tone} label={text(`state.${tone}`)} />}
      />
      <InvestigationTiles tiles={updateTiles(record, text, locale)} />
      <div className="inv-columns">
        <div className="inv-column">
          <DiagnosisCards diagnoses={record.diagnoses} keys={assessmentKeys} />
          <UpdateFailuresCard failures={record.recentFailures} />
        </div>
        <div className="inv-column">
          <UpdateServicesCard services={record.services} />
          <UpdateCacheCard
            sizeMb={record.softwareDistributionSizeMb}
            fileCount={record.softwareDistributionFileCount}
          />
        </div>
      </div>
    </section>
  );
}
