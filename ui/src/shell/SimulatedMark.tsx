// The short mark of a history entry or a report whose scan the endpoint simulator answered: a
// word, never a colour alone; assistive technology reads the banner's whole sentence instead.
import { useLanguage } from '../i18n/LanguageProvider';

export function SimulatedMark() {
  const { text } = useLanguage();
  const sentence = text('simulated.banner');
  return (
    <span className="history-chip history-chip-simulated" title={sentence}>
      <span aria-hidden="true">{text('simulated.mark')}</span>
      <span className="visually-hidden">{sentence}</span>
    </span>
  );
}
