// "Import scan files": scan payloads or analysis results brought from elsewhere, chosen or
// dropped several at once. Each file is read and sent on its own, so one bad file is refused
// with its own message while the others are kept.
import { useId, useState, type DragEvent } from 'react';
import { importScanFile, type ImportedScanFile } from '../../host/fleetClient';
import { useLanguage } from '../../i18n/LanguageProvider';
import { SimulatedMark } from '../../shell/SimulatedMark';
import { OperationsSection } from '../operationsFrame/OperationsSection';
import { scoreShown } from './fleetFigures';

type FileOutcome =
  { fileName: string; imported: ImportedScanFile } | { fileName: string; refusal: string };

function messageOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

async function importOne(file: File): Promise<FileOutcome> {
  try {
    return { fileName: file.name, imported: await importScanFile(file.name, await file.text()) };
  } catch (error) {
    return { fileName: file.name, refusal: messageOf(error) };
  }
}

export function FleetImportPanel({ onImported }: { onImported: () => void }) {
  const { text } = useLanguage();
  const inputId = useId();
  const [outcomes, setOutcomes] = useState<FileOutcome[]>([]);
  const [importing, setImporting] = useState(0);
  const [dragging, setDragging] = useState(false);

  const importFiles = async (files: readonly File[]) => {
    if (files.length === 0) return;
    setImporting(files.length);
    setOutcomes([]);
    const done: FileOutcome[] = [];
    // One after the other: a file can be several megabytes, and the host reads each whole.
    for (const file of files) {
      done.push(await importOne(file));
      setOutcomes([...done]);
    }
    setImporting(0);
    onImported();
  };

  const onDrop = (event: DragEvent<HTMLDivElement>) => {
    event.preventDefault();
    setDragging(false);
    void importFiles([...event.dataTransfer.files]);
  };

  return (
    <OperationsSection
      title={text('fleet.importTitle')}
      subtitle={text('fleet.importSubtitle')}
      className="fleet-import"
    >
      <div
        className={dragging ? 'fleet-drop fleet-drop-active' : 'fleet-drop'}
        onDragOver={(event) => {
          event.preventDefault();
          event.dataTransfer.dropEffect = 'copy';
          setDragging(true);
        }}
        onDragLeave={() => setDragging(false)}
        onDrop={onDrop}
      >
        <input
          id={inputId}
          className="visually-hidden fleet-file-input"
          type="file"
          multiple
          accept=".json,application/json"
          disabled={importing > 0}
          onChange={(event) => {
            const files = [...(event.target.files ?? [])];
            // Choosing the same files again must import them again.
            event.target.value = '';
            void importFiles(files);
          }}
        />
        <label htmlFor={inputId} className="secondary-button fleet-choose">
          {text('fleet.chooseFiles')}
        </label>
        <p className="fleet-muted">{text('fleet.dropHint')}</p>
      </div>
      {importing > 0 && (
        <p className="fleet-muted" role="status">
          {text('fleet.importing', { done: outcomes.length, count: importing })}
        </p>
      )}
      {outcomes.length > 0 && (
        <ul className="fleet-import-results" aria-label={text('fleet.importResults')}>
          {outcomes.map((outcome, index) => (
            <li key={`${index}-${outcome.fileName}`} data-file={outcome.fileName}>
              <span className="fleet-file-name">{outcome.fileName}</span>
              {'imported' in outcome ? (
                <ImportedLine imported={outcome.imported} />
              ) : (
                <span className="ops-text-critical fleet-refusal">
                  {text('fleet.fileRefused', { message: outcome.refusal })}
                </span>
              )}
            </li>
          ))}
        </ul>
      )}
    </OperationsSection>
  );
}

function ImportedLine({ imported }: { imported: ImportedScanFile }) {
  const { text } = useLanguage();
  const shown = scoreShown(imported.usable, imported.healthScore, null);
  return (
    <span className="fleet-imported">
      <span className="ops-text-healthy">
        {text('fleet.fileImported', { computer: imported.computerName })}
      </span>
      <span className={`history-score-badge fleet-badge-${shown.tone}`}>{shown.score}</span>
      {imported.simulated && <SimulatedMark />}
    </span>
  );
}
