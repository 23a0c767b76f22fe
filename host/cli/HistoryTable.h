#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace telvora::cli {

// Rows of text under a header, each column as wide as its widest cell (in characters).
void writeTextTable(std::ostream& out, const std::vector<std::string>& header,
                    const std::vector<std::vector<std::string>>& rows);

} // namespace telvora::cli
