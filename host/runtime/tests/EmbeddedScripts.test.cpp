/*
 * Checks that the embedded script table matches the scripts folder on disk, and that the hash
 * function gives known results. The table test collects the .ps1 paths first, then walks the table
 * and undoes the keystream of each entry to compare it with its file.
 */
#include "EmbeddedScript.h"
#include "Fnv1a.h"
#include "HostTesting.h"
#include "ScriptKeystream.h"

#include <gtest/gtest.h>
#include <set>

namespace telvora::host {
namespace {

// The build step against the scripts folder as it is now, whatever it holds.
TEST(EmbeddedScripts, TableMirrorsTheScriptFoldersInPathOrder) {
    const std::filesystem::path root = TELVORA_SCRIPTS_ROOT;
    std::set<std::string> onDisk;
    for (const char* folder : {"collectors", "common", "diagnostics", "remediations", "runners"}) {
        if (!std::filesystem::is_directory(root / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.is_regular_file() && entry.path().extension() == ".ps1")
                onDisk.insert(entry.path().lexically_relative(root).generic_string());
        }
    }
    const auto table = embeddedScripts();
    // Equal counts, strictly ascending paths and a disk match for each entry together prove that
    // both sets are the same.
    ASSERT_EQ(table.size(), onDisk.size());
    std::string previous;
    for (const auto& script : table) {
        const std::string path(script.relativePath);
        EXPECT_LT(previous, path) << "ascending, no duplicates";
        previous = path;
        EXPECT_TRUE(onDisk.count(path)) << path;
        const auto original = testing::readFile(root / path);
        const std::string_view stored(reinterpret_cast<const char*>(script.storedBytes),
                                      script.length);
        EXPECT_EQ(script.length, original.size()) << path;
        EXPECT_EQ(applyScriptKeystream(path, stored), original) << path;
        EXPECT_EQ(script.hash, fnv1a64(original)) << path;
        // A very short script could pass through the keystream unchanged by chance, and an empty
        // one always does.
        if (original.size() > 16) {
            EXPECT_NE(stored, original) << "stored scrambled: " << path;
        }
    }
}

// Fixed results pin the algorithm itself, as the table test compares hashes only with this same
// function.
TEST(EmbeddedScripts, Fnv1aMatchesTheReferenceVectors) {
    EXPECT_EQ(fnv1a64(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(fnv1a64("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(fnv1a64("foobar"), 0x85944171f73967e8ULL);
}

} // namespace
} // namespace telvora::host
