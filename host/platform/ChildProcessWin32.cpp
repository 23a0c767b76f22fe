/*
 * Runs child processes through CreateProcessW, each in a job object of its own so that a kill also
 * reaches what it started. start builds the command line and environment block, narrows the
 * inherited handles, creates the process suspended, puts it in its job and then lets it run. The
 * object carries just an id, so the process and job handles stay in a mutex-guarded table, where
 * wait, tryWait and kill look them up and the destructor removes and closes them. runToCompletion
 * reads both pipes to their end on two threads before it asks for the exit code.
 */
#include "ChildProcess.h"

#include "ExecutableSearch.h"
#include "SystemErrorText.h"
#include "WideText.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cwchar>
#include <exception>
#include <fcntl.h>
#include <io.h>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <windows.h>

namespace telvora::host {
namespace {

// What a kill reports, as a SIGKILL does on POSIX.
constexpr UINT killedExitCode = 128 + 9;

// The object keeps only the process id; the handles that go with it live here. An id is
// not reused while its process handle stays open, so it is a safe key.
struct ProcessHandles {
    HANDLE process = nullptr;
    HANDLE job = nullptr;
};

// A function-local static is built on first use, and the language makes that thread-safe, so the
// order in which globals start up does not matter.
std::mutex& handlesMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<long, ProcessHandles>& handlesById() {
    static std::map<long, ProcessHandles> table;
    return table;
}

// Hands out a copy so that the lock is not held during a long wait. An unknown id gives two null
// handles, which the callers test for.
ProcessHandles handlesOf(long id) {
    std::lock_guard lock(handlesMutex());
    const auto found = handlesById().find(id);
    return found != handlesById().end() ? found->second : ProcessHandles{};
}

std::string lastErrorText() {
    return systemErrorText(::GetLastError());
}

// The quoting the C runtime's argument parser undoes: backslashes count only before a quote.
void appendQuoted(std::wstring& line, std::wstring_view argument) {
    // An empty argument must take the quoted path: without its pair of quotes it would vanish from
    // the line.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring_view::npos) {
        line += argument;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t character : argument) {
        if (character == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote the backslashes are doubled and one more escapes the quote: one backslash
        // becomes 1 * 2 + 1 = 3, read back as one backslash and a literal quote. Before other
        // characters they are written unchanged.
        if (character == L'"')
            line.append(backslashes * 2 + 1, L'\\');
        else
            line.append(backslashes, L'\\');
        backslashes = 0;
        line += character;
    }
    // Trailing backslashes end up before the closing quote, so they are doubled; otherwise the
    // last one in "C:\my dir\" would escape that quote and the argument would run on.
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

std::wstring commandLine(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments) {
    // The program name is read up to the next quote, with no backslash escapes.
    std::wstring line = L"\"" + program.native() + L"\"";
    for (const auto& argument : arguments) {
        line += L' ';
        appendQuoted(line, wideFromUtf8(argument));
    }
    return line;
}

// The search for '=' starts at index 1, so "PATH=x" gives "PATH" and "=C:=C:\work" gives "=C:",
// leading sign included.
std::wstring_view nameOf(std::wstring_view entry) {
    // Entries such as "=C:=C:\work" carry the per-drive folders; their name starts after the '='.
    return entry.substr(0, entry.find(L'=', 1));
}

// TRUE asks for a comparison without case, so "Path" and "PATH" match. Lengths are passed because
// a view into an entry has no null at its end.
bool sameName(std::wstring_view left, std::wstring_view right) {
    return ::CompareStringOrdinal(left.data(), static_cast<int>(left.size()), right.data(),
                                  static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
}

// The current environment with the additions replacing same-named variables (names compare
// without case), sorted by name as the system expects of a block it is handed.
std::wstring environmentBlock(const ChildSpec& spec) {
    std::vector<std::wstring> additions;
    for (const auto& [key, value] : spec.environmentAdditions)
        additions.push_back(wideFromUtf8(key) + L"=" + wideFromUtf8(value));
    std::vector<std::wstring> entries;
    if (wchar_t* current = ::GetEnvironmentStringsW()) {
        // The block is a run of null-ended strings closed by an empty one, so each step is the
        // length plus 1 for the null.
        for (const wchar_t* entry = current; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
            const std::wstring_view text(entry);
            const bool replaced =
                std::any_of(additions.begin(), additions.end(), [&](const std::wstring& added) {
                    return sameName(nameOf(added), nameOf(text));
                });
            if (!replaced) entries.emplace_back(text);
        }
        ::FreeEnvironmentStringsW(current);
    }
    entries.insert(entries.end(), additions.begin(), additions.end());
    // Compares names rather than whole entries, with the same caseless rule as sameName. Being
    // stable, the sort keeps entries with equal names in the order they were added.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& left, const auto& right) {
        const auto a = nameOf(left), b = nameOf(right);
        return ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                      static_cast<int>(b.size()), TRUE) == CSTR_LESS_THAN;
    });
    std::wstring block;
    for (const auto& entry : entries) {
        block += entry;
        block += L'\0';
    }
    // An extra null closes the block: A=1 and B=2 become "A=1", null, "B=2", null, null.
    block += L'\0';
    return block;
}

// Closes what it holds unless released.
class OwnedHandle {
public:
    OwnedHandle() = default;
    explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    ~OwnedHandle() { reset(); }

    HANDLE get() const { return handle_; }
    // For calls that write a new handle into an empty holder; a handle already held would be
    // overwritten without being closed.
    HANDLE* out() { return &handle_; }
    HANDLE release() { return std::exchange(handle_, nullptr); }
    void reset() {
        // Both values mean that nothing is held: CreateFileW reports failure with
        // INVALID_HANDLE_VALUE, the other creating calls here with null.
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
        handle_ = nullptr;
    }

private:
    HANDLE handle_ = nullptr;
};

// A pipe whose write end the child inherits and whose read end stays ours alone.
std::optional<std::string> makeOutputPipe(OwnedHandle& read, OwnedHandle& write) {
    // Null security attributes make both ends non-inheritable, so only the write end has to be
    // switched on afterwards.
    if (!::CreatePipe(read.out(), write.out(), nullptr, 0)) return lastErrorText();
    if (!::SetHandleInformation(write.get(), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT))
        return lastErrorText();
    return std::nullopt;
}

Result<PipeEnd> descriptorFor(OwnedHandle& read) {
    // When output is not captured there is no pipe, and the caller gets an invalid PipeEnd instead
    // of an error.
    if (read.get() == nullptr) return PipeEnd();
    // Binary mode hands over the child's bytes unchanged; text mode would turn CR LF into LF and
    // take Ctrl-Z for the end.
    const int descriptor =
        ::_open_osfhandle(reinterpret_cast<intptr_t>(read.get()), _O_RDONLY | _O_BINARY);
    if (descriptor < 0) return Failure{std::generic_category().message(errno)};
    // The descriptor owns the handle from here on, and closing it closes the handle, so keeping it
    // here too would close it twice.
    read.release();
    return PipeEnd(descriptor);
}

} // namespace

void PipeEnd::close() {
    if (descriptor_ >= 0) ::_close(descriptor_);
    descriptor_ = -1;
}

Result<std::size_t> PipeEnd::readSome(char* buffer, std::size_t capacity) {
    // _read returns its count as an int, so a request is capped at INT_MAX. The caller may then
    // get fewer bytes than it has room for, which readSome allows.
    const unsigned int chunk = static_cast<unsigned int>(std::min<std::size_t>(capacity, INT_MAX));
    for (;;) {
        const int count = ::_read(descriptor_, buffer, chunk);
        if (count >= 0) return static_cast<std::size_t>(count);
        if (errno != EINTR) return Failure{std::generic_category().message(errno)};
    }
}

Result<ChildProcess> ChildProcess::start(const ChildSpec& spec) {
    const auto program = resolveExecutable(spec.executable);
    if (!program) return Failure{systemErrorText(ERROR_FILE_NOT_FOUND)};
    std::wstring line = commandLine(*program, spec.arguments);
    std::wstring environment = environmentBlock(spec);

    // The TRUE makes the NUL handle inheritable, which a handle must be to go on the inheritance
    // list below.
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    OwnedHandle nothing(::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (nothing.get() == INVALID_HANDLE_VALUE) return Failure{lastErrorText()};
    OwnedHandle outRead, outWrite, errRead, errWrite;
    if (spec.captureOutput) {
        if (auto failure = makeOutputPipe(outRead, outWrite)) return Failure{*failure};
        if (auto failure = makeOutputPipe(errRead, errWrite)) return Failure{*failure};
    }

    // Only these handles reach the child, whatever other threads make inheritable meanwhile.
    std::vector<HANDLE> inherited{nothing.get()};
    if (spec.captureOutput) inherited.insert(inherited.end(), {outWrite.get(), errWrite.get()});
    // The first call, with no list, is expected to fail and only reports the size needed; the
    // second one sets up the storage.
    SIZE_T attributeSize = 0;
    ::InitializeProcThreadAttributeList(nullptr, 1, 0, &attributeSize);
    std::vector<unsigned char> attributeStorage(attributeSize);
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributeStorage.data());
    if (!::InitializeProcThreadAttributeList(attributes, 1, 0, &attributeSize))
        return Failure{lastErrorText()};
    // Declared after attributeStorage and so destroyed before it: the list is deleted while its
    // memory still exists, on every return from here on.
    struct AttributeListEnd {
        LPPROC_THREAD_ATTRIBUTE_LIST list;
        ~AttributeListEnd() { ::DeleteProcThreadAttributeList(list); }
    } attributeListEnd{attributes};
    // The list keeps a pointer to the handle array, not a copy, so inherited must stay alive and
    // unchanged until CreateProcessW has run.
    if (!::UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                     inherited.data(), inherited.size() * sizeof(HANDLE), nullptr,
                                     nullptr))
        return Failure{lastErrorText()};

    STARTUPINFOEXW startup{};
    // The size of the extended structure, together with EXTENDED_STARTUPINFO_PRESENT, tells the
    // system that an attribute list follows the plain fields.
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = nothing.get();
    startup.StartupInfo.hStdOutput = spec.captureOutput ? outWrite.get() : nothing.get();
    startup.StartupInfo.hStdError = spec.captureOutput ? errWrite.get() : nothing.get();
    startup.lpAttributeList = attributes;

    // No kill-on-close limit is set on the job, which is why closing its last handle later leaves
    // a running child alone.
    OwnedHandle job(::CreateJobObjectW(nullptr, nullptr));
    if (job.get() == nullptr) return Failure{lastErrorText()};

    DWORD flags = EXTENDED_STARTUPINFO_PRESENT | CREATE_SUSPENDED | CREATE_NO_WINDOW |
                  CREATE_UNICODE_ENVIRONMENT;
    if (spec.lowerPriority) flags |= BELOW_NORMAL_PRIORITY_CLASS;
    PROCESS_INFORMATION started{};
    // CreateProcessW may write into the command line, so it gets the string's own mutable buffer.
    // Handle inheritance has to be on for the handle list to work.
    if (!::CreateProcessW(program->c_str(), line.data(), nullptr, nullptr, TRUE, flags,
                          environment.data(), nullptr, &startup.StartupInfo, &started))
        return Failure{lastErrorText()};
    OwnedHandle process(started.hProcess), mainThread(started.hThread);
    // In its job before it runs a single instruction, so whatever it starts is in there too.
    if (!::AssignProcessToJobObject(job.get(), process.get())) {
        // The error text is fetched before the terminate call, which could replace the thread's
        // last error.
        const std::string failure = lastErrorText();
        ::TerminateProcess(process.get(), killedExitCode);
        return Failure{failure};
    }
    // Wine ignores the priority among the creation flags; set again before it runs.
    if (spec.lowerPriority) ::SetPriorityClass(process.get(), BELOW_NORMAL_PRIORITY_CLASS);
    // ResumeThread returns the previous suspend count, here 1, and the largest DWORD on failure.
    if (::ResumeThread(mainThread.get()) == static_cast<DWORD>(-1)) {
        const std::string failure = lastErrorText();
        ::TerminateJobObject(job.get(), killedExitCode);
        return Failure{failure};
    }
    // The child holds its own copies now; ours would keep the pipes from ever ending.
    outWrite.reset();
    errWrite.reset();

    auto standardOutput = descriptorFor(outRead);
    auto standardError = descriptorFor(errRead);
    // The child is already running at this point, so a failed conversion has to end its whole job
    // before the error is returned.
    if (!standardOutput || !standardError) {
        ::TerminateJobObject(job.get(), killedExitCode);
        return Failure{!standardOutput ? standardOutput.error() : standardError.error()};
    }
    const long id = static_cast<long>(started.dwProcessId);
    {
        std::lock_guard lock(handlesMutex());
        // Ownership moves to the table: release leaves the local holders empty, so they close
        // nothing when start returns.
        handlesById()[id] = ProcessHandles{process.release(), job.release()};
    }
    ChildProcess child(id);
    child.standardOutput_ = std::move(*standardOutput);
    child.standardError_ = std::move(*standardError);
    return child;
}

// Nothing to reap on Windows: closing the handles leaves a running child (and its job) be.
ChildProcess::~ChildProcess() {
    // A moved-from child has the id -1 and stops here, so the handles are closed once, by the
    // object that took over the id. reaped_ plays no part, as they need closing after a wait too.
    if (id_ <= 0) return;
    ProcessHandles handles;
    {
        std::lock_guard lock(handlesMutex());
        const auto found = handlesById().find(id_);
        if (found == handlesById().end()) return;
        handles = found->second;
        // The entry leaves the table before its handle is closed. After the close the id may be
        // reused, and a late erase could then remove a newer child's entry.
        handlesById().erase(found);
    }
    ::CloseHandle(handles.process);
    ::CloseHandle(handles.job);
}

Result<int> ChildProcess::wait() {
    const HANDLE process = handlesOf(id_).process;
    if (process == nullptr) return Failure{systemErrorText(ERROR_INVALID_HANDLE)};
    if (::WaitForSingleObject(process, INFINITE) != WAIT_OBJECT_0) return Failure{lastErrorText()};
    DWORD code = 0;
    if (!::GetExitCodeProcess(process, &code)) return Failure{lastErrorText()};
    reaped_ = true;
    // Codes above INT_MAX come out negative: 0xC0000005, an access violation, is returned as
    // -1073741819.
    return static_cast<int>(code);
}

Result<std::optional<int>> ChildProcess::tryWait() {
    const HANDLE process = handlesOf(id_).process;
    if (process == nullptr) return Failure{systemErrorText(ERROR_INVALID_HANDLE)};
    // A timeout of 0 only asks for the state: WAIT_TIMEOUT means the child is still running.
    const DWORD state = ::WaitForSingleObject(process, 0);
    if (state == WAIT_TIMEOUT) return std::optional<int>();
    if (state != WAIT_OBJECT_0) return Failure{lastErrorText()};
    DWORD code = 0;
    if (!::GetExitCodeProcess(process, &code)) return Failure{lastErrorText()};
    reaped_ = true;
    return std::optional<int>(static_cast<int>(code));
}

void ChildProcess::kill() {
    if (id_ <= 0 || reaped_) return;
    const ProcessHandles handles = handlesOf(id_);
    // Ends the child and its descendants in the job; a later wait then reports 128 + 9 = 137 for a
    // child killed this way.
    if (handles.job != nullptr) ::TerminateJobObject(handles.job, killedExitCode);
}

Result<CompletedRun> runToCompletion(const ChildSpec& spec) {
    auto started = ChildProcess::start(spec);
    if (!started) return Failure{started.error()};
    ChildProcess& child = *started;
    PipeEnd output = child.takeStandardOutput();
    PipeEnd errors = child.takeStandardError();
    // Each pipe has its own reader, so a child filling one while we wait on the other goes on.
    Result<std::string> errorText = std::string();
    std::thread errorReader;
    try {
        // The thread writes errorText through a reference, so this function must not look at it
        // before the join.
        errorReader = std::thread([&] {
            if (errors.valid()) errorText = errors.readAll();
        });
    } catch (const std::exception& error) {
        child.kill();
        return Failure{std::string("Unable to start the output reader: ") + error.what()};
    }
    Result<std::string> outputText = std::string();
    if (output.valid()) outputText = output.readAll();
    // Must come before the join: a child left running could hold the error pipe open, and the
    // reader would not finish.
    if (!outputText) child.kill();
    errorReader.join();
    if (!outputText) return Failure{outputText.error()};
    if (!errorText) {
        child.kill();
        return Failure{errorText.error()};
    }
    // Both streams can end while the process still runs, so the exit code has to be waited for.
    auto exitCode = child.wait();
    if (!exitCode) return Failure{exitCode.error()};
    return CompletedRun{*exitCode, std::move(*outputText), std::move(*errorText)};
}

} // namespace telvora::host
