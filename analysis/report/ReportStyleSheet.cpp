/*
 * Supplies the report's whole style sheet as one constant text. It names fonts with generic
 * fallbacks and refers to no outside file, so a page that embeds it needs nothing else to load for
 * its look. The rules run from page elements through the section classes to the print rules, and
 * that order matters where rules of equal weight overlap. The class names are a contract with the
 * code that writes the HTML: a class renamed on one side loses its styling without any error.
 */
#include "report/ReportStyleSheet.h"

namespace telvora::report {

// The view points at a literal with static lifetime, so callers may hold it without copying.
// BeforeAfter.cpp relies on several rules here: comparison-grid has four columns for its four
// metric boxes and change-list two for its two lists. The plain bar-fill is cyan, and bar-warning,
// bar-critical and bar-unknown recolour it, so they must stay after it. The filled width is set
// inline as a percentage of bar-track.
std::string_view reportStyleSheet() {
    // Everything between the css delimiters is output, so a C++ comment put there would become
    // part of the style sheet. Because box-sizing is border-box, widths include padding and
    // border: main at 1040px keeps 1040 - 2 * 46 = 948px for content, and a comparison grid of
    // that width has columns of (948 - 3 * 12) / 4 = 228px. The print block must stay last, since
    // its body and main rules replace the screen ones by coming later. There it drops the frame
    // and asks for boxes not to split across pages and headings to stay with what follows.
    return R"css(*{box-sizing:border-box}
body{margin:0;padding:32px 16px;background:#eef2f7;color:#1e293b;font-family:"Segoe UI",Roboto,"Helvetica Neue",Arial,sans-serif;font-size:14px;line-height:1.5}
main{max-width:1040px;margin:0 auto;padding:42px 46px;background:#fff;border-radius:12px;box-shadow:0 10px 30px rgba(15,23,42,.08)}
h1{margin:4px 0;font-size:28px;line-height:1.2;color:#0f172a}
h2{margin:32px 0 12px;font-size:18px;color:#0f172a}
h3{margin:0;font-size:16px;color:#0f172a}
p{margin:0 0 8px}
header{display:flex;justify-content:space-between;gap:24px;padding-bottom:24px;border-bottom:1px solid #e2e8f0}
.brand{font-size:11px;font-weight:700;letter-spacing:.14em;text-transform:uppercase;color:#0891b2}
.subtitle{margin:0;color:#475569;font-size:15px}
.simulated-note{display:inline-block;margin:4px 0 8px;padding:4px 12px;border:1px solid #f59e0b;border-radius:6px;background:#fffbeb;color:#92400e;font-size:13px;font-weight:600}
.meta{text-align:right;font-size:13px;color:#475569}
.meta div{margin-bottom:2px}
.meta strong{color:#0f172a;margin-right:6px}
.executive{display:flex;gap:24px;margin-top:28px;padding:22px;border:1px solid #e2e8f0;border-radius:10px;background:#f8fafc}
.health-score{flex:0 0 180px;width:180px;text-align:center;border-right:1px solid #e2e8f0;padding-right:20px}
.health-score .score{display:block;font-size:48px;font-weight:700;line-height:1.1;color:#0f172a}
.health-score .metric-label,.metric-label{display:block;font-size:11px;font-weight:600;letter-spacing:.08em;text-transform:uppercase;color:#64748b}
.health-score .held-by{display:block;margin-top:8px;font-size:12px;font-weight:600;color:#334155}
.executive h2{margin-top:0}
.score-grid,.comparison-grid{display:grid;grid-template-columns:repeat(4,1fr);gap:12px;margin-top:18px}
.metric{padding:14px 16px;border:1px solid #e2e8f0;border-radius:8px;background:#fff}
.metric-value{display:block;font-size:24px;font-weight:700;color:#0f172a}
.visual-panel{margin-top:28px;padding:20px;border:1px solid #e2e8f0;border-radius:10px}
.visual-panel h2{margin-top:0}
.visual-note{font-size:12px;color:#64748b}
.domain-bars{display:grid;grid-template-columns:repeat(2,1fr);gap:10px 28px;margin-top:12px}
.domain-row{display:flex;justify-content:space-between;font-size:13px}
.domain-label{font-weight:600}
.bar-track{height:8px;margin-top:4px;border-radius:4px;background:#e2e8f0;overflow:hidden}
.bar-fill{height:100%;border-radius:4px;background:#06b6d4}
.bar-fill.bar-warning{background:#f59e0b}
.bar-fill.bar-critical{background:#dc2626}
.bar-fill.bar-unknown{background:#94a3b8}
.comparison-bars{display:grid;gap:10px;margin-top:16px}
.comparison-bar{font-size:13px}
.outcome{margin:12px 0;padding:14px 18px;border-left:4px solid #06b6d4;background:#ecfeff;border-radius:0 8px 8px 0}
.change-list{display:grid;grid-template-columns:repeat(2,1fr);gap:12px;margin-top:16px}
.change-box{padding:14px 16px;border:1px solid #e2e8f0;border-radius:8px}
.change-box h3{margin-bottom:6px;font-size:14px}
.change-box ul{margin:0;padding-left:18px}
.problem{margin-bottom:14px;padding:18px 20px;border:1px solid #e2e8f0;border-radius:10px}
.problem-heading{display:flex;justify-content:space-between;gap:16px;align-items:flex-start}
.problem-title{margin-top:6px}
.confidence{text-align:right;font-size:12px;color:#64748b}
.confidence strong{display:block;font-size:20px;color:#0f172a}
.problem-summary{margin-top:10px;color:#334155}
.problem dl{display:grid;grid-template-columns:160px 1fr;gap:6px 16px;margin:12px 0 0}
.problem dt{font-weight:600;color:#475569}
.problem dd{margin:0}
.badge{display:inline-block;padding:2px 10px;border-radius:999px;font-size:11px;font-weight:700;letter-spacing:.04em;text-transform:uppercase}
.severity-critical{color:#991b1b;background:#fee2e2}
.severity-high{color:#9a3412;background:#ffedd5}
.severity-medium{color:#92400e;background:#fef9c3}
.severity-low{color:#334155;background:#e2e8f0}
.status-ok{color:#166534;background:#dcfce7}
.status-partial{color:#92400e;background:#fef3c7}
.status-failed{color:#991b1b;background:#fee2e2}
.remediation{margin-bottom:12px;padding:16px 18px;border:1px solid #e2e8f0;border-radius:10px}
.remediation-head{display:flex;justify-content:space-between;gap:16px;align-items:center}
.remediation-meta{margin-top:4px;font-size:12px;color:#64748b}
.evidence-line{margin-top:8px;font-size:13px}
.findings{padding-left:18px}
.findings li{margin-bottom:8px}
.module-grid{display:grid;grid-template-columns:repeat(3,1fr);gap:10px;margin-top:12px}
.module{padding:12px 14px;border:1px solid #e2e8f0;border-radius:8px;font-size:12px;color:#475569}
.module strong{display:block;font-size:14px;color:#0f172a}
.note{font-size:12px;color:#64748b}
.appendix{margin-top:32px;padding-top:8px;border-top:1px solid #e2e8f0}
.footer{margin-top:32px;padding-top:16px;border-top:1px solid #e2e8f0;font-size:12px;color:#64748b}
@page{size:A4;margin:14mm}
@media print{
body{padding:0;background:#fff}
main{max-width:none;padding:0;border-radius:0;box-shadow:none}
.problem,.remediation,.metric,.outcome,.change-box,.module,.executive,.visual-panel{break-inside:avoid;page-break-inside:avoid}
h2,h3{break-after:avoid;page-break-after:avoid}
}
)css";
}

} // namespace telvora::report
