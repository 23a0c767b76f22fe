// The few figures at the top of a health-signal section, already written for display.
import type { Locale } from '../../i18n/locales';
import type { Signal } from '../../model/analysisRecords';
import type { TextLookup } from './valueFormats';

export interface KeyFigure {
  labelKey: string;
  value: string;
  monospace?: boolean;
}

export interface DisplayContext {
  text: TextLookup;
  locale: Locale;
}

export type AreaFigures = (signals: readonly Signal[], context: DisplayContext) => KeyFigure[];
