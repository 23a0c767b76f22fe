/*
 * Reads input files, orders their paths and prints their bytes as C++ source text. The generated
 * text is collected in memory first, because writeFileIfChanged compares it with the file on disk.
 * That comparison goes through readWholeFile, in binary mode like the write, so line endings match
 * byte for byte.
 */
#include "GeneratedSource.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace telvora::embedding {

bool readWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    bytes = buffer.str();
    return static_cast<bool>(in) || in.eof();
}

std::vector<std::string> sortedRelativePaths(char** first, char** last) {
    std::vector<std::string> paths(first, last);
    for (auto& path : paths)
        std::replace(path.begin(), path.end(), '\\', '/');
    // Sorted after the separators are unified, so "a\b" and "a/b" become equal neighbours and
    // unique drops one.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

std::string cppStringLiteral(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

void writeByteArray(std::ostream& out, std::string_view declaration, std::string_view bytes) {
    out << declaration << " = {";
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        if (k % 24 == 0) out << "\n   ";
        // Through unsigned char first: where char is signed, byte 0xFF would otherwise print as
        // 4294967295 instead of 255.
        out << ' ' << static_cast<unsigned>(static_cast<unsigned char>(bytes[k])) << ',';
    }
    // An empty file still needs one element; its recorded length says 0.
    if (bytes.empty()) out << " 0";
    out << "\n};\n";
}

bool writeFileIfChanged(const std::string& path, const std::string& text) {
    std::string previous;
    // A file that cannot be read, such as one not yet created, falls through to the write.
    if (readWholeFile(path, previous) && previous == text) return true;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file);
}

} // namespace telvora::embedding
