import type { FormEvent } from 'react';
import { isScanUsable } from '../../engine/telvoraEngine';
import { useLanguage } from '../../i18n/LanguageProvider';
import { chooseLocale } from '../../i18n/locales';
import { Icon } from '../icons/Icon';
import { ScanProgress } from '../ScanProgress/ScanProgress';
import type { ShellOperations, ShellState } from '../useShellState';
import { ThemeButton } from './ThemeButton';

interface TopBarProps {
  state: ShellState;
  operations: ShellOperations;
  menuOpen: boolean;
  onToggleMenu: () => void;
}

export function TopBar({ state, operations, menuOpen, onToggleMenu }: TopBarProps) {
  const { locale, setLocale, text } = useLanguage();
  const { scanning, currentScan, exportingReport, targetComputerName } = state;
  const blankTarget = targetComputerName.trim() === '';
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (!scanning && !blankTarget) void operations.runTopBarScan();
  };
  return (
    <header className="topbar">
      <button
        type="button"
        className="icon-button menu-button"
        aria-label={text(menuOpen ? 'shell.closeMenu' : 'shell.openMenu')}
        aria-expanded={menuOpen}
        aria-controls="shell-sidebar"
        onClick={onToggleMenu}
      >
        <Icon name={menuOpen ? 'close' : 'menu'} />
      </button>
      <div className="topbar-endpoint">
        <span className="topbar-eyebrow">{text('topbar.endpoint')}</span>
        <span className="topbar-computer">
          {currentScan ? `${currentScan.computerName} · Telvora Core` : text('topbar.noScan')}
        </span>
      </div>
      <form className="topbar-form" onSubmit={submit}>
        {scanning && <ScanProgress status={state.scanProgress} />}
        <div className="topbar-controls">
          <ThemeButton disabled={scanning} />
          <select
            className="language-select"
            aria-label={text('language.label')}
            title={text('language.label')}
            value={locale}
            disabled={scanning}
            onChange={(event) => setLocale(chooseLocale(event.target.value))}
          >
            <option value="en">EN</option>
            <option value="fr">FR</option>
          </select>
          <label className="visually-hidden" htmlFor="target-computer">
            {text('topbar.target')}
          </label>
          <input
            id="target-computer"
            className="target-field"
            type="text"
            value={targetComputerName}
            placeholder="localhost or PC-CLIENT-042"
            autoComplete="off"
            spellCheck={false}
            autoCapitalize="off"
            autoCorrect="off"
            disabled={scanning}
            onChange={(event) => operations.setTargetComputerName(event.target.value)}
          />
          <button type="submit" className="primary-button" disabled={scanning || blankTarget}>
            <Icon name="scan" />
            <span>{text(scanning ? 'topbar.scanning' : 'topbar.run')}</span>
          </button>
          {currentScan && (
            <button
              type="button"
              className="secondary-button"
              disabled={scanning || exportingReport || !isScanUsable(currentScan)}
              onClick={() => void operations.exportReport()}
            >
              <Icon name="download" />
              <span>{text(exportingReport ? 'report.exporting' : 'report.export')}</span>
            </button>
          )}
        </div>
      </form>
    </header>
  );
}
