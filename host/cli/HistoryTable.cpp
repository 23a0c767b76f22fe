/*
 * Lays out rows as left-aligned text columns in two passes: the first finds each column's width
 * from the header and the rows, the second pads and prints. The header sets the number of columns,
 * so cells beyond it are dropped.
 */
#include "HistoryTable.h"

#include <algorithm>

namespace telvora::cli {
namespace {

// Counts characters rather than bytes by skipping UTF-8 continuation bytes (10xxxxxx): "é" is the
// two bytes C3 A9 and counts as 1.
std::size_t widthOf(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

void writeTextTable(std::ostream& out, const std::vector<std::string>& header,
                    const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const auto& cell : header)
        widths.push_back(widthOf(cell));
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i)
            widths[i] = std::max(widths[i], widthOf(row[i]));
    auto line = [&](const std::vector<std::string>& cells) {
        std::string text;
        for (std::size_t i = 0; i < cells.size() && i < widths.size(); ++i) {
            text += cells[i];
            // A row's last cell gets no padding. In a column 5 wide, "abc" is followed by 5 - 3 +
            // 2 = 4 spaces.
            if (i + 1 < cells.size()) text += std::string(widths[i] - widthOf(cells[i]) + 2, ' ');
        }
        out << text << '\n';
    };
    line(header);
    for (const auto& row : rows)
        line(row);
}

} // namespace telvora::cli
