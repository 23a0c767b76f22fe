#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// What the build-step embedders share: reading the embedded files and writing them as C++.
namespace telvora::embedding {

bool readWholeFile(const std::string& path, std::string& bytes);

// The relative paths given on the command line with "/" separators, in byte order, once each:
// the table order the host relies on.
std::vector<std::string> sortedRelativePaths(char** first, char** last);

std::string cppStringLiteral(std::string_view text);

// `declaration` followed by the bytes as a brace list ("constexpr unsigned char x[]").
void writeByteArray(std::ostream& out, std::string_view declaration, std::string_view bytes);

// Rewrites only on change, so untouched inputs rebuild nothing downstream. False on failure.
bool writeFileIfChanged(const std::string& path, const std::string& text);

} // namespace telvora::embedding
