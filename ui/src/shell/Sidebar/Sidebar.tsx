import { useLanguage } from '../../i18n/LanguageProvider';
import type { AnalysisResult } from '../../model/analysisRecords';
import { Icon } from '../icons/Icon';
import { sidebarGroups, type SectionId } from '../navigation';
import { shellOwnText } from '../shellOwnTexts';
import { sidebarDots } from '../sidebarDots';
import { BrandLogo } from '../BrandLogo';

interface SidebarProps {
  scan: AnalysisResult | null;
  activeSection: SectionId;
  onSelectSection: (section: SectionId) => void;
  onOpenProductInfo: () => void;
}

export function Sidebar({ scan, activeSection, onSelectSection, onOpenProductInfo }: SidebarProps) {
  const { locale, text } = useLanguage();
  const dots = scan ? sidebarDots(scan) : {};
  return (
    <nav className="sidebar" aria-label="Telvora Vuze">
      <div className="sidebar-brand">
        <BrandLogo className="sidebar-logo" />
      </div>
      <div className="sidebar-groups">
        {sidebarGroups.map((group) => (
          <section
            className="sidebar-group"
            key={group.labelKey}
            aria-labelledby={`group-${group.labelKey}`}
          >
            <h2 className="sidebar-group-label" id={`group-${group.labelKey}`}>
              {text(group.labelKey)}
            </h2>
            <ul>
              {group.items.map((item) => {
                if (item.kind === 'platform') {
                  return (
                    <li
                      key={item.label}
                      className="sidebar-item sidebar-item-muted"
                      aria-disabled="true"
                    >
                      <Icon name={item.icon} />
                      <span>{item.label}</span>
                    </li>
                  );
                }
                const label = item.labelKey
                  ? text(item.labelKey)
                  : shellOwnText(locale, 'recentChanges');
                const dot = item.dot ? dots[item.dot] : undefined;
                const active = item.section === activeSection;
                return (
                  <li key={item.section}>
                    <button
                      type="button"
                      className={active ? 'sidebar-item sidebar-item-active' : 'sidebar-item'}
                      aria-current={active ? 'page' : undefined}
                      onClick={() => onSelectSection(item.section)}
                    >
                      <Icon name={item.icon} />
                      <span className="sidebar-item-label">{label}</span>
                      {dot && (
                        <span
                          className={`state-dot state-dot-${dot}`}
                          role="img"
                          aria-label={text(`state.${dot}`)}
                          title={text(`state.${dot}`)}
                        />
                      )}
                    </button>
                  </li>
                );
              })}
            </ul>
          </section>
        ))}
      </div>
      <button type="button" className="sidebar-footer" onClick={onOpenProductInfo}>
        <span className="sidebar-footer-name">Telvora Vuze</span>
        <span className="sidebar-footer-module">{text('shell.windowsModuleActive')}</span>
      </button>
    </nav>
  );
}
