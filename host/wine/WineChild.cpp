// A child for the Windows suites, standing in for a script that floods its pipes or leaves
// processes of its own behind.
//   flood BYTES          writes BYTES to standard output and to standard error, interleaved
//   tree PID-FILE        starts "sleep" as its own child, writes that child's id, then sleeps
//   sleep                sleeps for a minute
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <windows.h>

namespace {

int flood(long long bytes) {
    std::string block(65536, 'x');
    for (long long written = 0; written < bytes;) {
        const auto size = static_cast<std::size_t>(
            std::min<long long>(static_cast<long long>(block.size()), bytes - written));
        if (std::fwrite(block.data(), 1, size, stdout) != size) return 1;
        if (std::fwrite(block.data(), 1, size, stderr) != size) return 1;
        written += static_cast<long long>(size);
    }
    return std::fflush(stdout) == 0 && std::fflush(stderr) == 0 ? 0 : 1;
}

int tree(const char* pidFile) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" sleep";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started))
        return 1;
    FILE* out = std::fopen(pidFile, "wb");
    if (out == nullptr) return 1;
    std::fprintf(out, "%lu", started.dwProcessId);
    std::fclose(out);
    std::this_thread::sleep_for(std::chrono::minutes(1));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "flood" && argc == 3) return flood(std::atoll(argv[2]));
    if (mode == "tree" && argc == 3) return tree(argv[2]);
    if (mode == "sleep") {
        std::this_thread::sleep_for(std::chrono::minutes(1));
        return 0;
    }
    return 2;
}
