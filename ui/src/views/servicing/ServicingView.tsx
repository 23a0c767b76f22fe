// The servicing investigation: component store, CBS, system file and Windows Setup evidence
// side by side, with the engine's findings on the servicing chain.
import { useId, useMemo } from 'react';
import { DiagnosisCards } from '../investigations/DiagnosisCards';
import { InvestigationHeader } from '../investigations/InvestigationHeader';
import type { SectionViewProps } from '../sectionViewProps';
import { ServicingAreaCard } from './ServicingAreaCard';
import { servicingAreas, servicingRecord } from './servicingRecord';
import '../../styles/investigations.css';

const assessmentKeys = {
  title: 'servicing.assessment',
  healthyTitle: 'servicing.healthyTitle',
  healthyDescription: 'servicing.healthyDescription',
  probableCause: 'servicing.probableCause',
  recommendedAction: 'servicing.recommendedAction',
};

export function ServicingView({ scan }: SectionViewProps) {
  const titleId = useId();
  const record = useMemo(() => servicingRecord(scan.signals, scan.diagnoses), [scan]);
  return (
    <section className="inv-view" aria-labelledby={titleId}>
      <InvestigationHeader titleId={titleId} family="servicing" />
      <div className="inv-pairs">
        {servicingAreas.map((area) => (
          <ServicingAreaCard key={area} area={area} raw={record.areas[area]} />
        ))}
      </div>
      <DiagnosisCards diagnoses={record.diagnoses} keys={assessmentKeys} />
    </section>
  );
}
