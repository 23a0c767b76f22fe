// A section view loaded with its own script on first use. Every loader is also kept so that the
// page can fetch the views in idle time once it is interactive.
import { createElement, lazy, useState, type ComponentType, type ReactElement } from 'react';
import type { SectionViewProps } from './sectionViewProps';

type ViewModule = Record<string, unknown>;

const loaders: (() => Promise<unknown>)[] = [];

// The loader takes the props of the view it loads: a view that needs no scan (the fleet) can
// also be drawn without one.
type ViewProps<View> = View extends (props: infer Props) => unknown ? Props : SectionViewProps;

export function lazySectionView<Module extends ViewModule, Name extends keyof Module & string>(
  load: () => Promise<Module>,
  exportName: Name,
): (props: ViewProps<Module[Name]>) => ReactElement {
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
  // The loader hands its props on untouched, so it takes whatever the view takes.
  return SectionViewLoader as (props: ViewProps<Module[Name]>) => ReactElement;
}

export function preloadSectionViews(): void {
  for (const load of loaders) load().catch(() => undefined);
}
