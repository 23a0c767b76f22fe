/*
 * Checks which path storeFile() picks from the environment, that it creates the folder, and what
 * it says when it cannot. Each test sets the variables through ScopedVariable, calls storeFile()
 * and compares the result with a path inside a temporary folder. The environment belongs to the
 * whole process, so each change has to be undone before the next case or test.
 */
#include "StoreFolder.h"
#include "HostTesting.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace telvora::host {
namespace {

// Sets (or clears) a variable for the scope of a test and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string at once, because the pointer from getenv may no longer be valid
        // after setenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // The pointer is kept without a copy, so the name must outlive this object; the callers pass
    // string literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(StoreFolder, ChosenByVariableThenDataHomeThenHomeAndCreatedPrivate) {
    testing::TemporaryFolder folder;
    const auto base = folder.path().string();
    struct Case {
        std::optional<std::string> dataDir, dataHome;
        std::filesystem::path expected;
    };
    // The chosen folder is used as it is, while the two others get telvora-vuze below them. The
    // last case shows that an empty variable counts as one not set.
    const std::vector<Case> cases{
        {base + "/chosen/deep", base + "/xdg", folder.path() / "chosen" / "deep"},
        {std::nullopt, base + "/xdg", folder.path() / "xdg" / "telvora-vuze"},
        {"", "", folder.path() / "home" / ".local" / "share" / "telvora-vuze"}};
    ScopedVariable home("HOME", base + "/home");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.string());
        // Both are restored at the end of each round, so no case sees the values of the one
        // before.
        ScopedVariable dataDir("TELVORA_DATA_DIR", c.dataDir);
        ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        auto file = storeFile();
        ASSERT_TRUE(file) << file.error();
        EXPECT_EQ(*file, c.expected / "telvora.db");
        EXPECT_EQ(std::filesystem::status(c.expected).permissions(),
                  std::filesystem::perms::owner_all);
    }
}

TEST(StoreFolder, FolderThatCannotBeMadeIsAClearFailure) {
    testing::TemporaryFolder folder;
    // A plain file where a parent folder should be makes creation fail even for root, which
    // removing permissions would not.
    testing::writeFile(folder.path() / "plain-file", "x");
    ScopedVariable dataDir("TELVORA_DATA_DIR", (folder.path() / "plain-file" / "store").string());
    auto file = storeFile();
    ASSERT_FALSE(file);
    EXPECT_TRUE(file.error().starts_with("Unable to create the Telvora store folder " +
                                         (folder.path() / "plain-file" / "store").string() + ": "))
        << file.error();
}

} // namespace
} // namespace telvora::host
