// A section view loaded with its own script on first use. Every loader is also kept so that the
// page can fetch the views in idle time once it is interactive.
import { createElement, lazy, useState, type ComponentType } from 'react';
import type { SectionViewProps } from './sectionViewProps';

type ViewModule = Record<string, unknown>;

const loaders: (() => Promise<unknown>)[] = [];

export function lazySectionView<Module extends ViewModule>(
  load: () => Promise<Module>,
  exportName: keyof Module & string,
): ComponentType<SectionViewProps> {
  let loaded: ComponentType<SectionViewProps> | null = null;
  const loadView = async () => {
    loaded ??= (await load())[exportName] as ComponentType<SectionViewProps>;
    return loaded;
  };
  loaders.push(loadView);
  const Lazy = lazy(async () => ({ default: await loadView() }));
  // A lazy component suspends on its first render even when its script has long arrived, and
  // React then holds the view back for up to 300 ms: once loaded, the view is drawn directly.
  // Each mount keeps the kind it started with, so a view is never drawn anew under its user.
  function SectionViewLoader(props: SectionViewProps) {
    const [View] = useState(() => loaded ?? Lazy);
    return createElement(View, props);
  }
  return SectionViewLoader;
}

export function preloadSectionViews(): void {
  for (const load of loaders) load().catch(() => undefined);
}
