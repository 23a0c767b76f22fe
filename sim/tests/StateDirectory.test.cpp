/*
 * Checks which directories privateDirectoryProblem accepts and where resolveStateDirectory places
 * the simulator's state. Each test works below its own temporary base folder and removes it at the
 * end. The second test steers the choice through environment variables, which ScopedVariable sets
 * and puts back, and its blocks build on each other: the folder made in the first is the link
 * target in the second.
 */
#include "machine/StateDirectory.h"
#include "machine/SimFailure.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace telvora::sim;

namespace {

// Holds an environment variable at a value for one scope, with empty meaning unset, both on entry
// and when restoring. The name is kept as a pointer, so it must outlive the object; string
// literals do.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value.empty()) {
            unsetenv(name);
        } else {
            setenv(name, value.c_str(), 1);
        }
    }
    ~ScopedVariable() {
        if (old_.empty()) {
            unsetenv(name_);
        } else {
            setenv(name_, old_.c_str(), 1);
        }
    }

private:
    const char* name_;
    std::string old_;
};

std::filesystem::path freshDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "telvora-state-test-XXXXXX");
    return mkdtemp(pattern.data());
}

} // namespace

TEST(StateDirectory, OnlyAPrivateDirectoryOfOursIsAccepted) {
    const auto base = freshDirectory();
    const auto good = base / "good";
    ::mkdir(good.c_str(), 0700);
    EXPECT_FALSE(privateDirectoryProblem(good).has_value());

    const auto open = base / "open";
    ::mkdir(open.c_str(), 0700);
    ::chmod(open.c_str(), 0755);
    EXPECT_TRUE(privateDirectoryProblem(open).has_value());

    const auto link = base / "link";
    // The target passed the check above, so the refusal can only come from the link itself.
    std::filesystem::create_directory_symlink(good, link);
    EXPECT_TRUE(privateDirectoryProblem(link).has_value());

    const auto file = base / "file";
    std::ofstream(file.string()) << "x";
    EXPECT_TRUE(privateDirectoryProblem(file).has_value());
    EXPECT_TRUE(privateDirectoryProblem(base / "missing").has_value());
    std::filesystem::remove_all(base);
}

TEST(StateDirectory, DefaultsToAPrivateFolderAndRefusesAPlantedLink) {
    const auto base = freshDirectory();
    ScopedVariable noOverride("TELVORA_SIM_STATE", "");
    {
        ScopedVariable runtime("XDG_RUNTIME_DIR", base.string());
        ::chmod(base.c_str(), 0700);
        const auto chosen = resolveStateDirectory();
        EXPECT_EQ(chosen, base / "telvora-sim");
        EXPECT_FALSE(privateDirectoryProblem(chosen).has_value());
    }
    {
        // Without a runtime folder the shared temporary folder is used, so a link planted there
        // by someone else must not be followed.
        ScopedVariable runtime("XDG_RUNTIME_DIR", "");
        const auto shared = base / "shared";
        std::filesystem::create_directories(shared);
        // Moves the temporary folder below base, so the shared path is tested without touching the
        // real one.
        ScopedVariable temporary("TMPDIR", shared.string());
        const auto planted = shared / ("telvora-sim-" + std::to_string(::getuid()));
        // Points at the folder accepted in the previous block, so a resolver that followed the
        // link would find nothing wrong.
        std::filesystem::create_directory_symlink(base / "telvora-sim", planted);
        EXPECT_THROW(resolveStateDirectory(), SimFailure);
        std::filesystem::remove(planted);
        // With the link gone, the same path is now created as a real directory.
        const auto chosen = resolveStateDirectory();
        EXPECT_EQ(chosen, planted);
        EXPECT_FALSE(privateDirectoryProblem(chosen).has_value());
    }
    {
        // Overrides the outer unset variable for this block; both missing levels, "explicit" and
        // "deeper", have to be created.
        ScopedVariable explicitState("TELVORA_SIM_STATE", (base / "explicit" / "deeper").string());
        EXPECT_EQ(resolveStateDirectory(), base / "explicit" / "deeper");
        EXPECT_TRUE(std::filesystem::is_directory(base / "explicit" / "deeper"));
    }
    std::filesystem::remove_all(base);
}
