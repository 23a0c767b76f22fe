// A section view loaded with its own script on first use. Every loader is also kept so that the
// page can fetch the views in idle time once it is interactive.
import { lazy, type ComponentType } from 'react';
import type { SectionViewProps } from './sectionViewProps';

type ViewModule = Record<string, unknown>;

const loaders: (() => Promise<ViewModule>)[] = [];

export function lazySectionView<Module extends ViewModule>(
  load: () => Promise<Module>,
  exportName: keyof Module & string,
): ComponentType<SectionViewProps> {
  loaders.push(load);
  return lazy(async () => ({
    default: (await load())[exportName] as ComponentType<SectionViewProps>,
  }));
}

export function preloadSectionViews(): void {
  for (const load of loaders) load().catch(() => undefined);
}
