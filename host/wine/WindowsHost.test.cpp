// The host's Windows layer as Windows (here Wine) runs it: processes, pipes, the runtime
// directory, paths outside ASCII, the store shared by two processes, the text services.
#include "ChildProcess.h"
#include "Environment.h"
#include "PdfBrowser.h"
#include "RuntimeMaterializer.h"
#include "Store.h"
#include "TwoStoreWriters.h"
#include "text/TextServices.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <windows.h>

namespace telvora::host {
namespace {

namespace fs = std::filesystem;

// Resolves a helper program against the folder of the running test executable, so the tests do not
// depend on the working directory they are started from.
fs::path besideThisSuite(const char* name) {
    return runningExecutableDirectory() / name;
}

// A fresh folder under the temporary folder, removed at the end of the test.
struct ScratchFolder {
    // The process id in the folder name keeps two runs of the suite at the same time apart. The
    // cast only changes the character type: the id is all ASCII digits, whose bytes are the same
    // in UTF-8.
    explicit ScratchFolder(const std::u8string& name)
        : path(temporaryDirectory() / (name + u8"-" +
                                       std::u8string(reinterpret_cast<const char8_t*>(
                                           std::to_string(currentProcessId()).c_str())))) {
        // An earlier process may have had the same id and left its folder behind, so that is
        // cleared first. Both calls throw on failure, which stops the test before it works in a
        // stale folder.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    // Uses the overload that reports through an error code, because an exception leaving a
    // destructor would terminate the whole suite. A file still held open by a process may
    // therefore stay behind.
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// Gives the process up to five seconds to end, so one that is still being torn down counts as
// ended. For a process that stays alive the call takes the full five seconds.
bool processRunning(unsigned long id) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
    // Opening fails for an id that no longer exists, which is read as ended.
    if (process == nullptr) return false;
    const bool running = WaitForSingleObject(process, 5000) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

TEST(WindowsChildProcess, TwentyMegabytesOnBothPipesDoNotDeadlock) {
    // 20,971,520 bytes for each stream, far more than a pipe holds. The child alternates blocks of
    // 65536 bytes between the two, so a parent that emptied one pipe before reading the other
    // would leave it blocked forever.
    constexpr long long bytes = 20LL * 1024 * 1024;
    ChildSpec spec;
    spec.executable = besideThisSuite("telvora-wine-child.exe");
    spec.arguments = {"flood", std::to_string(bytes)};
    auto run = runToCompletion(spec);
    ASSERT_TRUE(run) << run.error();
    EXPECT_EQ(run->exitCode, 0);
    // The counts can be exact because the child writes only the letter x: with no line ends in it,
    // text mode has nothing to translate.
    EXPECT_EQ(static_cast<long long>(run->standardOutput.size()), bytes);
    EXPECT_EQ(static_cast<long long>(run->standardError.size()), bytes);
}

TEST(WindowsChildProcess, KillEndsTheChildAndTheProcessesItStarted) {
    ScratchFolder folder(u8"telvora-tree");
    const fs::path pidFile = folder.path / "grandchild.pid";
    ChildSpec spec;
    spec.executable = besideThisSuite("telvora-wine-child.exe");
    spec.arguments = {"tree", pidFile.string()};
    spec.captureOutput = false;
    auto child = ChildProcess::start(spec);
    ASSERT_TRUE(child) << child.error();
    unsigned long grandchild = 0;
    // Polls for at most 500 x 20 ms, ten seconds. While the file is missing or still empty the id
    // stays 0, which means "not there yet".
    for (int waited = 0; waited < 500 && grandchild == 0; ++waited) {
        std::ifstream in(pidFile);
        in >> grandchild;
        if (grandchild == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_NE(grandchild, 0u) << "the child never started its own child";
    // Without this check a grandchild that had ended by itself would satisfy the last expectation.
    // It uses up five seconds of the minute the grandchild sleeps, so the kill still meets a live
    // process.
    ASSERT_TRUE(processRunning(grandchild));
    child->kill();
    auto ended = child->wait();
    ASSERT_TRUE(ended) << ended.error();
    EXPECT_FALSE(processRunning(grandchild)) << "the grandchild outlived the kill";
}

TEST(WindowsChildProcess, PathsAndArgumentsOutsideAsciiSurviveTheRoundTrip) {
    // A profile such as C:\Users\Zoé Ünal: the child is copied there and started from there.
    ScratchFolder folder(u8"Zoé Ünal");
    const fs::path copy = folder.path / u8"télémétrie child.exe";
    fs::copy_file(besideThisSuite("telvora-wine-child.exe"), copy);
    ChildSpec spec;
    spec.executable = copy;
    spec.arguments = {"unknown mode « é »", ""};
    auto run = runToCompletion(spec);
    ASSERT_TRUE(run) << run.error();
    // The child answers 2 to a mode it does not know: it started and read its arguments.
    EXPECT_EQ(run->exitCode, 2);

    // Set as UTF-16 and expected back as UTF-8, with the bytes spelled out: é is C3 A9 and the
    // long dash is E2 80 94.
    SetEnvironmentVariableW(L"TELVORA_WINE_TEXT", L"Zoé — Ünal · ok");
    EXPECT_EQ(environmentVariable("TELVORA_WINE_TEXT"),
              std::optional<std::string>("Zo\xC3\xA9 \xE2\x80\x94 \xC3\x9Cnal \xC2\xB7 ok"));
}

TEST(WindowsChildProcess, AMissingProgramIsAFailureWithTheSystemsWords) {
    ChildSpec spec;
    spec.executable = temporaryDirectory() / "no-such-program.exe";
    auto run = runToCompletion(spec);
    ASSERT_FALSE(run);
    EXPECT_FALSE(run.error().empty());
}

TEST(WindowsRuntimeDirectory, IsCreatedHiddenAndRemoved) {
    RuntimeMaterializer& runtime = RuntimeMaterializer::forThisProcess();
    // Declared outside the block so that the path outlives the lease and can still be checked
    // after the removal.
    fs::path directory;
    {
        auto lease = runtime.ensure();
        ASSERT_TRUE(lease) << lease.error();
        directory = lease->directory();
        EXPECT_TRUE(fs::is_directory(directory));
        EXPECT_TRUE(fs::is_regular_file(directory / "scripts" / "runners" / "run-scan.ps1"));
        const DWORD attributes = GetFileAttributesW(directory.wstring().c_str());
        // Must come before the hidden check: INVALID_FILE_ATTRIBUTES has every bit set, so a
        // failed query would look like a hidden directory.
        ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
        EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u) << "the runtime directory is not hidden";
        // Compares the directories themselves, not their spelling, so a short name or another
        // letter case in the temporary path does not matter.
        EXPECT_EQ(fs::equivalent(directory.parent_path(), temporaryDirectory()), true)
            << directory.string();
        EXPECT_EQ(directory.filename().string(),
                  "TelvoraVuze-runtime-" + std::to_string(currentProcessId()));
    }
    runtime.removeRuntimeDirectory();
    EXPECT_FALSE(fs::exists(directory));
}

TEST(WindowsStore, TwoProcessesSavingAtOnceLoseNoScan) {
    ScratchFolder folder(u8"telvora-store");
    testing::expectTwoWritersLoseNoScan(besideThisSuite("telvora-store-writer.exe"), folder.path);
}

TEST(WindowsEdge, FoundInAppPathsThenInProgramFiles) {
    // Wine has no Edge: one is registered, then installed, where Windows would put it.
    const wchar_t* appPaths =
        L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\msedge.exe";
    ScratchFolder folder(u8"telvora-edge");
    const fs::path registered = folder.path / "registered" / "msedge.exe";
    fs::create_directories(registered.parent_path());
    fs::copy_file(besideThisSuite("telvora-wine-child.exe"), registered);
    // The path is registered in quotes but expected back without them, so the lookup has to strip
    // them.
    const std::wstring value = L"\"" + registered.wstring() + L"\"";
    // The registry wants the size in bytes with the terminating null included, hence the added 1
    // and the factor.
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, appPaths, nullptr, REG_SZ, value.c_str(),
                              static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    EXPECT_EQ(findInstalledEdge(), std::optional<fs::path>(registered));

    // The registered copy is still on disk, so its key has to go before the lookup in Program
    // Files can be tested.
    RegDeleteKeyW(HKEY_CURRENT_USER, appPaths);
    const fs::path programFiles = folder.path / "Program Files";
    const fs::path installed = programFiles / "Microsoft" / "Edge" / "Application" / "msedge.exe";
    fs::create_directories(installed.parent_path());
    fs::copy_file(besideThisSuite("telvora-wine-child.exe"), installed);
    SetEnvironmentVariableW(L"ProgramFiles(x86)", nullptr);
    SetEnvironmentVariableW(L"ProgramFiles", programFiles.wstring().c_str());
    EXPECT_EQ(findInstalledEdge(), std::optional<fs::path>(installed));
    SetEnvironmentVariableW(L"TELVORA_PDF_BROWSER", nullptr);
    EXPECT_EQ(findPdfBrowser(), std::optional<fs::path>(installed));
}

TEST(WindowsTextServices, AnswerWithIcuOrSayWhyNot) {
    namespace text = telvora::text::services;
    // Searches System32 only, so an icu.dll beside the executable or on the PATH cannot decide
    // which branch runs.
    HMODULE icu = LoadLibraryExW(L"icu.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (icu == nullptr) {
        // Wine has no icu.dll: the fallback must still order and lower plain text.
        EXPECT_LT(text::collate("Alpha", "Beta"), 0);
        EXPECT_EQ(text::toLowerEnglish("DISM Repair"), "dism repair");
        GTEST_SKIP() << "icu.dll is not on this system (Wine has none; Windows 10 1903 and later "
                        "do): the ICU answers are checked only on a real Windows computer.";
    }
    FreeLibrary(icu);
    // Accents weigh less than an extra character, so "été" sorts before "ete2". A plain byte
    // comparison would say the opposite, since C3 is greater than the letter e.
    EXPECT_LT(text::collate("\xC3\xA9t\xC3\xA9", "ete2"), 0);
    EXPECT_EQ(text::nfkd("\xEF\xAC\x81"), "fi");
    EXPECT_EQ(text::toLowerEnglish("\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9");
}

} // namespace
} // namespace telvora::host
