import { useLanguage } from '../../i18n/LanguageProvider';
import type { CausalChainStep } from '../../model/analysisRecords';
import { roundedPercent } from './roundedPercent';

// The chain as the engine wrote it, one sentence per step in the reader's language.
export function CausalChain({
  steps,
  sentences,
}: {
  steps: readonly CausalChainStep[];
  sentences: readonly string[];
}) {
  const { text } = useLanguage();
  if (steps.length === 0) return null;
  return (
    <ol className="drawer-causal-chain">
      {steps.map((step, index) => {
        const confidence = roundedPercent(step.confidence);
        return (
          <li key={`${index}-${step.diagnosisId}`}>
            <p>{sentences[index] || '—'}</p>
            {confidence !== null && (
              <p className="drawer-muted">
                {text('drawer.relationshipConfidence', { value: confidence })}
              </p>
            )}
          </li>
        );
      })}
    </ol>
  );
}
