// A remediation definition in the display language: its words from the French table when there
// is one, every other field (risk, rights, restart, preview) as the catalog gives it.
import type { Locale } from '../../i18n/locales';
import type { RemediationDefinition } from '../../model/analysisRecords';
import { remediationCatalogFrenchTexts } from './remediationCatalogFrenchTexts';

export function localizedDefinition(
  definition: RemediationDefinition,
  locale: Locale,
): RemediationDefinition {
  if (locale !== 'fr') return definition;
  const words = Object.hasOwn(remediationCatalogFrenchTexts, definition.id)
    ? remediationCatalogFrenchTexts[definition.id]
    : undefined;
  if (!words) return definition;
  return {
    ...definition,
    title: words.title,
    description: words.description,
    estimatedDuration: words.estimatedDuration,
    changes: [...words.changes],
    validationSteps: [...words.validationSteps],
  };
}
