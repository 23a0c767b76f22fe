/*
 * Exercises the runtime directory's life: first write, verification, rebuild, refusal while
 * leased, failure texts and removal, then the privacy check on its parent folder. The fixture
 * gives each test a temporary folder, a small scrambled script table and a materializer whose
 * locator returns a path inside that folder. Tests call ensure, tamper with the files on disk and
 * call ensure again. A lease must be gone before a rebuild can succeed, so most calls drop theirs
 * at once.
 */
#include "RuntimeMaterializer.h"
#include "HostTesting.h"
#include "PrivateDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace telvora::host {
namespace {

using testing::readFile;
using testing::ScriptTable;
using testing::TemporaryFolder;
using testing::writeFile;

// The map keeps the paths sorted, so collectors/cpu.ps1 comes before the script that the damage
// test spoils. The 3000-byte body leaves room for a change far from both ends.
const std::map<std::string, std::string> sampleScripts{
    {"collectors/cpu.ps1", "Write-Output 'cpu'\n"},
    {"common/TelvoraJson.ps1", "function ConvertTo-TelvoraJson { param($Value) }\n"},
    {"runners/run-scan.ps1", std::string(3000, 'x')},
};

// Identifies one written version of a file: replacing the file normally changes the inode, while
// writing into it in place changes the modification time.
struct Snapshot {
    ino_t inode;
    timespec modified;
};

Snapshot snapshotOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return {info.st_ino, info.st_mtim};
}

// Member order matters: the directory path is built from the folder, and the materializer works on
// entries owned by the table, so both must be declared earlier and are destroyed later.
class RuntimeMaterializerTest : public ::testing::Test {
protected:
    TemporaryFolder folder;
    std::filesystem::path runtimeDirectory = folder.path() / "TelvoraVuze-runtime-42";
    ScriptTable table{sampleScripts};
    // The locator reads the member when it is called, not when the fixture is built, so a test can
    // still point runtimeDirectory elsewhere before its first ensure.
    RuntimeMaterializer materializer{
        table.entries(), [this]() -> Result<std::filesystem::path> { return runtimeDirectory; }};

    // Compares contents with the plain samples, which also proves that the scrambled table bytes
    // were decoded on the way to disk.
    void expectIntact() {
        for (const auto& [path, bytes] : sampleScripts)
            EXPECT_EQ(readFile(runtimeDirectory / "scripts" / path), bytes) << path;
    }
};

TEST_F(RuntimeMaterializerTest, FirstEnsureWritesEveryScriptAndSecondWritesNothing) {
    {
        auto lease = materializer.ensure();
        ASSERT_TRUE(lease) << lease.error();
        EXPECT_EQ(lease->directory(), runtimeDirectory);
        EXPECT_EQ(lease->scriptPath("runners/run-scan.ps1"),
                  runtimeDirectory / "scripts" / "runners" / "run-scan.ps1");
    }
    expectIntact();
    const auto before = snapshotOf(runtimeDirectory / "scripts/collectors/cpu.ps1");
    // The temporary lease ends within this statement. The snapshots around it must agree in inode
    // and time, so even a rewrite with identical bytes would fail the test.
    ASSERT_TRUE(materializer.ensure());
    const auto after = snapshotOf(runtimeDirectory / "scripts/collectors/cpu.ps1");
    EXPECT_EQ(before.inode, after.inode);
    EXPECT_EQ(before.modified.tv_nsec, after.modified.tv_nsec);
    EXPECT_EQ(before.modified.tv_sec, after.modified.tv_sec);
}

TEST_F(RuntimeMaterializerTest, MissingOrAlteredScriptRebuildsTheWholeDirectory) {
    ASSERT_TRUE(materializer.ensure());
    const auto planted = runtimeDirectory / "scripts" / "planted.ps1";

    // The planted file is a marker: it is not in the table, so it disappears only if the directory
    // is really emptied and not just patched. The missing script is what calls for the rebuild.
    writeFile(planted, "not ours");
    std::filesystem::remove(runtimeDirectory / "scripts/common/TelvoraJson.ps1");
    ASSERT_TRUE(materializer.ensure());
    expectIntact();
    EXPECT_FALSE(std::filesystem::exists(planted)) << "a rebuild starts from an empty directory";

    writeFile(planted, "not ours");
    // One byte in the middle changes and the length stays 3000, so a check of sizes or of the
    // first bytes alone would miss it.
    auto altered = sampleScripts.at("runners/run-scan.ps1");
    altered[1500] = 'y';
    writeFile(runtimeDirectory / "scripts/runners/run-scan.ps1", altered);
    ASSERT_TRUE(materializer.ensure());
    expectIntact();
    EXPECT_FALSE(std::filesystem::exists(planted));

    // A script that grew keeps its first bytes but must still count as altered.
    writeFile(runtimeDirectory / "scripts/collectors/cpu.ps1",
              sampleScripts.at("collectors/cpu.ps1") + "#");
    ASSERT_TRUE(materializer.ensure());
    expectIntact();
}

// The damage sits in the table itself, so a rebuild cannot repair it. The second attempt shows
// that a failed ensure is not remembered as a finished one.
TEST_F(RuntimeMaterializerTest, DamagedEmbeddedBytesFailEveryEnsureNamingTheScript) {
    table.damageStoredByte("common/TelvoraJson.ps1", 3);
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto lease = materializer.ensure();
        ASSERT_FALSE(lease);
        EXPECT_EQ(lease.error(),
                  "Embedded Telvora runtime integrity check failed for common/TelvoraJson.ps1");
    }
    // Scripts before the damaged one were written; the damaged one never was.
    EXPECT_TRUE(std::filesystem::exists(runtimeDirectory / "scripts/collectors/cpu.ps1"));
    EXPECT_FALSE(std::filesystem::exists(runtimeDirectory / "scripts/common/TelvoraJson.ps1"));
}

// Both hashes agree because they cover the plain text, while the stored bytes differ because each
// path seeds its own keystream.
TEST_F(RuntimeMaterializerTest, RelativePathSeedsTheKeystream) {
    ScriptTable twins({{"a/same.ps1", "identical body"}, {"b/same.ps1", "identical body"}});
    const auto entries = twins.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].hash, entries[1].hash);
    EXPECT_NE(
        std::string_view(reinterpret_cast<const char*>(entries[0].storedBytes), entries[0].length),
        std::string_view(reinterpret_cast<const char*>(entries[1].storedBytes), entries[1].length));
    EXPECT_NE(
        std::string_view(reinterpret_cast<const char*>(entries[0].storedBytes), entries[0].length),
        "identical body");
}

// A tampered file under a live lease makes ensure fail; it neither repairs the file nor hands out
// a second lease on the altered directory.
TEST_F(RuntimeMaterializerTest, NeverRebuildsUnderARunningScript) {
    auto lease = materializer.ensure();
    ASSERT_TRUE(lease);
    const auto script = runtimeDirectory / "scripts/runners/run-scan.ps1";
    writeFile(script, "tampered");

    auto refused = materializer.ensure();
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "Unable to reset Telvora runtime directory " +
                                   runtimeDirectory.string() +
                                   ": a script of a running job is using it");
    EXPECT_EQ(readFile(script), "tampered") << "nothing is touched while the job runs";

    { RuntimeLease released = std::move(*lease); }
    // The lease was moved into an object whose block has ended, so the hold is gone although the
    // emptied result still exists, and the rebuild may go ahead.
    ASSERT_TRUE(materializer.ensure());
    expectIntact();
}

// Eight threads race for a directory that does not exist yet. A rebuild tried while another caller
// still held its lease would be refused and leave the count below eight.
TEST_F(RuntimeMaterializerTest, ConcurrentEnsuresRebuildOnceAndAllSucceed) {
    std::vector<std::thread> callers;
    std::atomic<int> succeeded{0};
    for (int i = 0; i < 8; ++i) {
        callers.emplace_back([&] {
            if (materializer.ensure()) ++succeeded;
        });
    }
    for (auto& caller : callers)
        caller.join();
    EXPECT_EQ(succeeded.load(), 8);
    expectIntact();
}

TEST_F(RuntimeMaterializerTest, CreationFailuresCarryTheirTexts) {
    // A regular file in the middle of the path makes creation fail with the system's "Not a
    // directory", which must reach the caller together with the full path.
    writeFile(folder.path() / "blocker", "a file where a folder should be");
    runtimeDirectory = folder.path() / "blocker" / "TelvoraVuze-runtime-42";
    auto lease = materializer.ensure();
    ASSERT_FALSE(lease);
    EXPECT_EQ(lease.error(), "Unable to create Telvora runtime directory " +
                                 runtimeDirectory.string() + ": Not a directory");
}

TEST_F(RuntimeMaterializerTest, RemovesOnlyADirectoryThisProcessComputed) {
    // The directory exists at the right path but was made by the test. Without an earlier ensure
    // the materializer knows no path, so removal must leave it alone.
    std::filesystem::create_directories(runtimeDirectory);
    materializer.removeRuntimeDirectory();
    EXPECT_TRUE(std::filesystem::exists(runtimeDirectory)) << "never ensured: path not computed";

    ASSERT_TRUE(materializer.ensure());
    EXPECT_EQ(materializer.runtimeDirectory(), runtimeDirectory);
    materializer.removeRuntimeDirectory();
    EXPECT_FALSE(std::filesystem::exists(runtimeDirectory));
}

// checkPrivateDirectory returns a failure or nothing, so EXPECT_FALSE means accepted and
// EXPECT_TRUE means refused.
TEST(PrivateWorkingBase, RefusesLinksSharedFoldersAndOtherOwners) {
    TemporaryFolder folder;
    const auto real = folder.path() / "real";
    std::filesystem::create_directory(real);
    // Permissions are set explicitly because those of a new directory depend on the umask.
    std::filesystem::permissions(real, std::filesystem::perms::owner_all);
    EXPECT_FALSE(checkPrivateDirectory(real));

    // The target was accepted just above, so a refusal here can only come from the link itself.
    std::filesystem::create_directory_symlink(real, folder.path() / "link");
    EXPECT_TRUE(checkPrivateDirectory(folder.path() / "link"));

    const auto open = folder.path() / "open";
    std::filesystem::create_directory(open);
    std::filesystem::permissions(open, std::filesystem::perms::owner_all |
                                           std::filesystem::perms::others_read |
                                           std::filesystem::perms::others_exec);
    EXPECT_TRUE(checkPrivateDirectory(open));

    const auto foreign = folder.path() / "foreign";
    std::filesystem::create_directory(foreign);
    std::filesystem::permissions(foreign, std::filesystem::perms::owner_all);
    // Giving a directory to another owner needs root, so this case is checked only when the tests
    // run as root.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
        EXPECT_TRUE(checkPrivateDirectory(foreign));
    }
}

TEST(PrivateWorkingBase, DefaultRuntimeDirectoryIsPrivateAndNamedByProcess) {
    auto directory = RuntimeMaterializer::defaultRuntimeDirectory();
    ASSERT_TRUE(directory) << directory.error();
    EXPECT_EQ(directory->filename().string(), "TelvoraVuze-runtime-" + std::to_string(::getpid()));
    EXPECT_FALSE(checkPrivateDirectory(directory->parent_path()));
}

} // namespace
} // namespace telvora::host
