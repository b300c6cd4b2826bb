#pragma once
// Runs the program as a process, the way a user or a script runs it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace cli_test {

struct Result {
    // The exit code; 128 plus the signal number if a signal ended the run, so 139 for SIGSEGV
    // (11); -1 if the process could not be started.
    int status;
    std::string out, err;
};

// Runs the executable at the path with the arguments and standard input given, with no display
// in reach.
// With `output`, standard output goes to that file (a full device, say) and `out` stays empty.
// `environment` adds variables to the few every run has.
inline Result ProgramAt(const std::string& path, const std::vector<std::string>& arguments,
                        const std::string& input = "", const char* output = nullptr,
                        const std::vector<std::string>& environment = {}) {
    char in_path[] = "/tmp/cli-in-XXXXXX", out_path[] = "/tmp/cli-out-XXXXXX", err_path[] = "/tmp/cli-err-XXXXXX";
    int in = mkstemp(in_path), out = mkstemp(out_path), err = mkstemp(err_path);
    EXPECT_EQ(write(in, input.data(), input.size()), static_cast<ssize_t>(input.size()));
    lseek(in, 0, SEEK_SET);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in, 0);
    if (output) posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY, 0);
    else posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_adddup2(&actions, err, 2);
    std::vector<std::string> args{path};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env{"PATH=/usr/bin:/bin", "LANG=C.UTF-8", "QT_QPA_PLATFORM=no-such-platform"};
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid;
    Result run{-1, "", ""};
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    auto slurp = [](const char* path) {
        std::ifstream f(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    run.out = slurp(out_path);
    run.err = slurp(err_path);
    for (int fd : {in, out, err}) close(fd);
    for (const char* p : {in_path, out_path, err_path}) unlink(p);
    return run;
}

// Runs the program as built.
inline Result Program(const std::vector<std::string>& arguments, const std::string& input = "",
                      const char* output = nullptr) {
    return ProgramAt(LOGIC_TESTER, arguments, input, output);
}

// Runs the program as built with variables added to its environment.
inline Result ProgramWith(const std::vector<std::string>& environment, const std::vector<std::string>& arguments) {
    return ProgramAt(LOGIC_TESTER, arguments, "", nullptr, environment);
}

}  // namespace cli_test
