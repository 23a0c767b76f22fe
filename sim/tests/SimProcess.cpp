/*
 * Launches the simulator executable as a child process and turns its exit status and output into
 * values a test can check. A SimWorld prepares a temporary folder and an environment map; run
 * combines launch's argument list with that map and calls runSimulator, and scan, inventory and
 * remediate parse the captured output as JSON. runSimulator and startSimulator differ in stream
 * setup and waiting but share spawn, which lays the given variables over the test's own
 * environment.
 */
#include "SimProcess.h"

#include "machine/ProfileLibrary.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace telvora::sim::testing {

namespace {

// Names in extra replace inherited ones and appear once: an inherited TELVORA_SIM_DELAY_MS=50 with
// "0" in extra yields the single entry TELVORA_SIM_DELAY_MS=0.
std::vector<std::string> mergedEnvironment(const std::map<std::string, std::string>& extra) {
    std::map<std::string, std::string> values;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // Splits at the first '=', so "A=b=c" becomes A with the value "b=c".
        const auto equals = text.find('=');
        if (equals != std::string::npos) values[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [key, value] : extra)
        values[key] = value;
    std::vector<std::string> out;
    for (const auto& [key, value] : values)
        out.push_back(key + "=" + value);
    return out;
}

// The result borrows the strings' storage, so texts must stay alive and unchanged until
// posix_spawn returns. The closing null marks the end of the list.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (auto& text : texts)
        out.push_back(text.data());
    out.push_back(nullptr);
    return out;
}

pid_t spawn(const std::vector<std::string>& arguments,
            const std::map<std::string, std::string>& environment,
            posix_spawn_file_actions_t* actions) {
    std::vector<std::string> argv{TELVORA_SIM_EXECUTABLE};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = mergedEnvironment(environment);
    auto argvPointers = pointers(argv);
    auto envPointers = pointers(envp);
    pid_t pid = -1;
    // A failure becomes -1, which runSimulator must rule out before waiting, because waitpid(-1)
    // would wait for any child.
    if (posix_spawn(&pid, TELVORA_SIM_EXECUTABLE, actions, nullptr, argvPointers.data(),
                    envPointers.data()) != 0)
        return -1;
    return pid;
}

} // namespace

ProcessResult runSimulator(const std::vector<std::string>& arguments,
                           const std::map<std::string, std::string>& environment) {
    int out[2];
    int err[2];
    ProcessResult result;
    // Close-on-exec keeps the original pipe ends out of the child; the copies that adddup2 places
    // on 1 and 2 survive the exec.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const pid_t pid = spawn(arguments, environment, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write ends, or the reads below would never see end of file and the
    // loop would not finish.
    close(out[1]);
    close(err[1]);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    char buffer[65536];
    // Both pipes are drained together: reading one to its end first could hang once the child
    // filled the other and blocked on writing.
    while (pid > 0 && open > 0) {
        if (poll(fds, 2, -1) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            // A hangup may arrive without POLLIN, so it also leads to a read, which returns 0 and
            // retires the pipe. poll skips entries whose fd is -1.
            if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP)) == 0) continue;
            const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
            if (count > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(count));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    // Still open here if the spawn failed, since the loop is then skipped.
    for (auto& fd : fds)
        if (fd.fd >= 0) close(fd.fd);
    int status = 0;
    // Also reaps the child. After a kill by signal 9, exitCode keeps its -1 and signal becomes 9.
    if (pid > 0 && waitpid(pid, &status, 0) == pid) {
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    }
    return result;
}

// The caller owns the returned pid and has to wait for it; -1 means nothing was started.
pid_t startSimulator(const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& environment) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const pid_t pid = spawn(arguments, environment, &actions);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

SimWorld::SimWorld() {
    std::string pattern = (std::filesystem::temp_directory_path() / "telvora-sim-test-XXXXXX");
    // mkdtemp overwrites the X characters in place, so it needs a writable string.
    root_ = mkdtemp(pattern.data());
    // Only the path is chosen here; the folder is not created, and the simulator learns of it
    // through TELVORA_SIM_STATE.
    state_ = root_ / "state";
    // The host writes the scripts into its runtime folder; the simulator only checks that the
    // script it is asked to run exists there.
    const Json scripts = contractFile("scripts.json");
    for (const auto& entry : scripts["scripts"]) {
        const auto path = script(entry["path"].get<std::string>());
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "# placeholder\n";
    }
    // The empty values matter: they override whatever the shell running the tests has set. Changes
    // a test makes through environment() apply from its next run.
    environment_ = {{"TELVORA_SIM_STATE", state_.string()},
                    {"TELVORA_SIM_DELAY_MS", "0"},
                    {"TELVORA_SIM_FAULT", ""},
                    {"TELVORA_SIM_LOCALHOST", ""},
                    {"TELVORA_SIM_PROFILES", ""},
                    {"COMPUTERNAME", ""}};
}

SimWorld::~SimWorld() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(root_, error);
}

std::filesystem::path SimWorld::script(const std::string& relative) const {
    return root_ / "runtime" / "scripts" / relative;
}

std::vector<std::string> SimWorld::launch(const std::string& relative,
                                          const std::vector<std::string>& parameters) const {
    std::vector<std::string> arguments{"-NoProfile", "-NonInteractive", "-ExecutionPolicy",
                                       "Bypass",     "-File",           script(relative).string()};
    arguments.insert(arguments.end(), parameters.begin(), parameters.end());
    return arguments;
}

ProcessResult SimWorld::run(const std::string& relative,
                            const std::vector<std::string>& parameters) {
    return runSimulator(launch(relative, parameters), environment_);
}

namespace {

// Parsing runs without exceptions, so bad output is recorded as a test failure and comes back as
// null. The EXPECT checks do not stop the test, so callers may go on with that null.
Json parsedOutput(const ProcessResult& result, const std::string& what) {
    EXPECT_EQ(result.exitCode, 0) << what << ": " << result.err;
    const Json document = Json::parse(result.out, nullptr, false);
    EXPECT_FALSE(document.is_discarded()) << what << " printed no JSON: " << result.out;
    return document.is_discarded() ? Json() : document;
}

} // namespace

Json SimWorld::scan(const std::string& target) {
    return parsedOutput(run("runners/run-scan.ps1", {"-TargetComputerName", target}),
                        "scan of " + target);
}

Json SimWorld::inventory(const std::string& script, const std::string& target) {
    return parsedOutput(run(script, {"-TargetComputerName", target}), script);
}

Json SimWorld::remediate(const std::string& script, const std::string& target, bool dryRun) {
    std::vector<std::string> parameters{"-TargetComputerName", target};
    if (dryRun) parameters.push_back("-DryRun");
    return parsedOutput(run(script, parameters), script);
}

Json contractFile(const std::string& name) {
    std::ifstream in(std::string(TELVORA_SOURCE_DIR) + "/scripts/tests/contract/" + name);
    std::stringstream text;
    text << in.rdbuf();
    // Throws on malformed text, and also when the file cannot be opened, because the text is then
    // empty.
    return Json::parse(text.str());
}

// The first match wins, and an object without "signals" gives null. The payload must be an object,
// as value() throws on the null that parsedOutput returns for unparsable output.
Json signalById(const Json& payload, const std::string& id) {
    for (const auto& signal : payload.value("signals", Json::array()))
        if (signal.value("id", "") == id) return signal;
    return Json();
}

std::vector<std::string> shippedProfiles() {
    return ProfileLibrary::load().profileNames();
}

} // namespace telvora::sim::testing
