import type { SectionViewProps } from '../sectionViewProps';
import { isHealthArea } from './healthArea';
import { HealthSignalSection } from './HealthSignalSection';

// The content-area entry of the five health-signal sections. Each area is its own element, so
// what the user unfolded in one section does not stay unfolded in the next.
export function HealthSignalView({ section, scan }: SectionViewProps) {
  return isHealthArea(section) ? (
    <HealthSignalSection key={section} area={section} scan={scan} />
  ) : null;
}
