// The WMI health analyzer: service, repository, core query and namespaces of the WMI
// infrastructure, the engine's findings, and the recent WMI Activity errors one by one.
import { useCallback, useId, useMemo, useState } from 'react';
import { useLanguage } from '../../i18n/LanguageProvider';
import type { AnalysisResult } from '../../model/analysisRecords';
import { DiagnosisCards } from '../investigations/DiagnosisCards';
import { InvestigationHeader } from '../investigations/InvestigationHeader';
import { InvestigationTiles } from '../investigations/InvestigationTiles';
import { StatusBadge } from '../investigations/StatusBadge';
import { statusTone } from '../investigations/statusTone';
import type { SectionViewProps } from '../sectionViewProps';
import { wmiEventClipboardText } from './wmiEventClipboard';
import { WmiErrorsCard } from './WmiErrorsCard';
import { WmiEventPanel } from './WmiEventPanel';
import { WmiInfrastructureCard } from './WmiInfrastructureCard';
import { WmiNamespacesCard } from './WmiNamespacesCard';
import { wmiRecord } from './wmiRecord';
import { wmiTiles } from './wmiTiles';
import '../../styles/investigations.css';

const assessmentKeys = {
  title: 'wmi.assessment',
  healthyTitle: 'wmi.healthyTitle',
  healthyDescription: 'wmi.healthyDescription',
  probableCause: 'wmi.probableCause',
  recommendedAction: 'wmi.recommendedAction',
  confidence: 'wmi.confidence',
};

// The open event belongs to the scan it was opened from: a new scan closes it.
interface OpenedEvent {
  scan: AnalysisResult;
  index: number;
  copied: boolean;
}

export function WmiHealthView({ scan }: SectionViewProps) {
  const { text } = useLanguage();
  const titleId = useId();
  const record = useMemo(() => wmiRecord(scan.signals, scan.diagnoses), [scan]);
  const [opened, setOpened] = useState<OpenedEvent | null>(null);
  const openEvent = useCallback(
    (index: number) => setOpened({ scan, index, copied: false }),
    [scan],
  );
  const closeEvent = useCallback(() => setOpened(null), []);
  const openedEvent =
    opened && opened.scan === scan ? (record?.recentErrors[opened.index] ?? null) : null;

  const copyEvent = useCallback(() => {
    if (!opened || !openedEvent) return;
    const clipboard = typeof navigator === 'undefined' ? undefined : navigator.clipboard;
    // A refused write leaves the button as it was.
    clipboard
      ?.writeText(wmiEventClipboardText(openedEvent))
      .then(() =>
        setOpened((current) => (current === opened ? { ...opened, copied: true } : current)),
      )
      .catch(() => undefined);
  }, [opened, openedEvent]);

  if (!record) {
    return (
      <section className="inv-view" aria-labelledby={titleId}>
        <div className="card inv-card">
          <h1 id={titleId}>{text('wmi.title')}</h1>
          <p>{text('wmi.unavailable')}</p>
        </div>
      </section>
    );
  }
  const tone = statusTone(record.status);
  return (
    <section className="inv-view" aria-labelledby={titleId}>
      <InvestigationHeader
        titleId={titleId}
        family="wmi"
        badge={<StatusBadge tone={tone} label={text(`state.${tone}`)} />}
      />
      <InvestigationTiles tiles={wmiTiles(record, text)} />
      <div className="inv-columns">
        <div className="inv-column">
          <DiagnosisCards diagnoses={record.diagnoses} keys={assessmentKeys} />
          <WmiNamespacesCard namespaces={record.namespaces} />
        </div>
        <div className="inv-column">
          <WmiInfrastructureCard record={record} />
          <WmiErrorsCard errors={record.recentErrors} onOpen={openEvent} />
        </div>
      </div>
      <p className="inv-note">{text('wmi.safetyNote')}</p>
      {opened && openedEvent && (
        <WmiEventPanel
          event={openedEvent}
          copied={opened.copied}
          onCopy={copyEvent}
          onClose={closeEvent}
        />
      )}
    </section>
  );
}
