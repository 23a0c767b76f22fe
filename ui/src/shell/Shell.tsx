import { useCallback, useEffect, useMemo, useState } from 'react';
import { invokeHostCommand } from '../host/hostClient';
import { useLanguage } from '../i18n/LanguageProvider';
import { followScanForDeepScans } from '../views/deepScans/deepScanAdoption';
import { ProblemDrawer } from '../views/problemDrawer/ProblemDrawer';
import { opensWithoutScan, SectionView, SectionViewWithoutScan } from '../views/SectionView';
import { startAfterFirstScreen } from './afterFirstScreen';
import { Banners } from './Banners';
import { prepareScanViewsWhenIdle } from './prepareScanViews';
import { EmptyState } from './EmptyState/EmptyState';
import type { SectionId } from './navigation';
import { ProductInfoPanel } from './ProductInfoPanel/ProductInfoPanel';
import { Sidebar } from './Sidebar/Sidebar';
import { TopBar } from './TopBar/TopBar';
import { useEscapeKey } from './useEscapeKey';
import { useFocusReturn } from './useFocusReturn';
import { useShellState } from './useShellState';
import { ShellContext } from './ShellContext';

export function Shell() {
  const { locale, text } = useLanguage();
  const [state, operations] = useShellState();
  const shellAccess = useMemo(() => ({ state, operations }), [state, operations]);
  const [menuOpen, setMenuOpen] = useState(false);
  const [productInfoOpen, setProductInfoOpen] = useState(false);
  const [version, setVersion] = useState<string | null>(null);

  useEffect(() => {
    startAfterFirstScreen();
    invokeHostCommand<string>('get_app_version')
      .then(setVersion)
      .catch(() => setVersion(null));
  }, []);

  useEffect(
    () => (state.currentScan ? prepareScanViewsWhenIdle(state.currentScan, locale) : undefined),
    [state.currentScan, locale],
  );

  useEffect(() => followScanForDeepScans(state.currentScan), [state.currentScan]);

  const closeMenu = useCallback(() => setMenuOpen(false), []);
  const closeProductInfo = useCallback(() => setProductInfoOpen(false), []);
  useEscapeKey(menuOpen, closeMenu);
  useFocusReturn(menuOpen, () =>
    document.querySelector<HTMLElement>(
      '#shell-sidebar .sidebar-item-active, #shell-sidebar button',
    ),
  );

  const selectSection = (section: SectionId) => {
    operations.setActiveSection(section);
    setMenuOpen(false);
  };

  return (
    <ShellContext.Provider value={shellAccess}>
      <div className={menuOpen ? 'shell shell-menu-open' : 'shell'}>
        <div id="shell-sidebar" className="shell-sidebar">
          <Sidebar
            scan={state.currentScan}
            activeSection={state.activeSection}
            onSelectSection={selectSection}
            onOpenProductInfo={() => setProductInfoOpen(true)}
          />
        </div>
        {menuOpen && (
          <button
            type="button"
            className="menu-backdrop"
            aria-label={text('shell.closeMenu')}
            onClick={closeMenu}
          />
        )}
        <div className="shell-main">
          <TopBar
            state={state}
            operations={operations}
            menuOpen={menuOpen}
            onToggleMenu={() => setMenuOpen((open) => !open)}
          />
          <main className="shell-content">
            <Banners
              scanError={state.scanError}
              reportMessage={state.reportMessage}
              simulated={state.currentScan !== null && state.currentScanSimulated}
            />
            {state.currentScan ? (
              <SectionView
                section={state.activeSection}
                scan={state.currentScan}
                comparison={state.lastComparison}
                onSelectProblem={operations.selectProblem}
              />
            ) : opensWithoutScan(state.activeSection) ? (
              <SectionViewWithoutScan />
            ) : (
              <EmptyState />
            )}
          </main>
        </div>
        {state.currentScan && (
          <ProblemDrawer
            scan={state.currentScan}
            problemId={state.selectedProblemId}
            onClose={() => operations.selectProblem(null)}
            runPostRemediationScan={operations.runPostRemediationScan}
            adoptScan={operations.adoptScan}
          />
        )}
        {productInfoOpen && <ProductInfoPanel version={version} onClose={closeProductInfo} />}
      </div>
    </ShellContext.Provider>
  );
}
