import { useLanguage } from '../../i18n/LanguageProvider';
import type { AreaState } from './healthArea';

// A state word on its colour; the label replaces the word where the badge shows other text
// (a device's error code, say) in the colour of a state.
export function StateBadge({ state, label }: { state: AreaState; label?: string }) {
  const { text } = useLanguage();
  return <span className={`hs-badge hs-badge-${state}`}>{label ?? text(`state.${state}`)}</span>;
}
