#ifndef RELIEF_TESTS_SUPPORT_SIGNAL_RUN_H
#define RELIEF_TESTS_SUPPORT_SIGNAL_RUN_H

// A program caught by a signal while it writes: started in a folder with every
// signal at its default action, sent the signal once its temporary files are
// there, and waited for.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "test-files.h"

namespace test_files {

// Every signal whose default action ends the process (some with a core
// dump), with a name for the test that sends it. SIGKILL cannot be caught.
struct EndingSignal {
  int number;
  const char* name;
};

inline std::vector<EndingSignal> endingSignals() {
  return {{SIGHUP, "HUP"},   {SIGINT, "INT"},       {SIGQUIT, "QUIT"},     {SIGILL, "ILL"},
          {SIGTRAP, "TRAP"}, {SIGABRT, "ABRT"},     {SIGBUS, "BUS"},       {SIGFPE, "FPE"},
          {SIGUSR1, "USR1"}, {SIGSEGV, "SEGV"},     {SIGUSR2, "USR2"},     {SIGPIPE, "PIPE"},
          {SIGALRM, "ALRM"}, {SIGTERM, "TERM"},     {SIGSTKFLT, "STKFLT"}, {SIGXCPU, "XCPU"},
          {SIGXFSZ, "XFSZ"}, {SIGVTALRM, "VTALRM"}, {SIGPROF, "PROF"},     {SIGIO, "IO"},
          {SIGPWR, "PWR"},   {SIGSYS, "SYS"},       {SIGRTMIN, "RTMIN"},   {SIGRTMAX, "RTMAX"}};
}

inline void PrintTo(const EndingSignal& s, std::ostream* os) { *os << "SIG" << s.name; }

inline int partialFileCount(const fs::path& dir) {
  int found = 0;
  for (const auto& entry : fs::directory_iterator(dir))
    found += entry.path().filename().string().find(".partial-") != std::string::npos;
  return found;
}

// Starts argv in `dir`, standard output to `out` and standard error to
// /dev/null. Whatever the test runner ignores or blocks, the run starts with
// every signal at its default action, and dumps no core.
inline pid_t startWithDefaultSignals(const std::vector<std::string>& argv, const fs::path& dir,
                                     const fs::path& out = "/dev/null") {
  const pid_t child = fork();
  if (child == 0) {
    for (int s = 1; s <= SIGRTMAX; ++s) std::signal(s, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const struct rlimit no_core = {0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    // The address sanitizer would keep these for its reports, and the program
    // would leave them to it.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string options =
        std::string(asan ? asan : "") + ":handle_segv=0:handle_sigbus=0:handle_sigfpe=0";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
    const int to = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = open("/dev/null", O_WRONLY);
    dup2(to, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    if (chdir(dir.c_str()) == 0) execvp(args[0], args.data());
    _exit(127);
  }
  return child;
}

// The same, once `temporaries` partial files stand in `dir` (at most 10 s).
inline pid_t startUntilPartialFiles(const std::vector<std::string>& argv, const fs::path& dir,
                                    int temporaries) {
  const pid_t child = startWithDefaultSignals(argv, dir);
  for (int waited = 0; child > 0 && partialFileCount(dir) < temporaries && waited < 10000;
       waited += 10)
    usleep(10000);
  EXPECT_EQ(partialFileCount(dir), temporaries);
  return child;
}

// Sends `signal` to the run and checks that it died of it, leaving no
// partial file in `dir`.
inline void expectSignalEndsItCleanly(pid_t run, int signal, const fs::path& dir) {
  ASSERT_GT(run, 0);
  kill(run, signal);
  int status = 0;
  ASSERT_EQ(waitpid(run, &status, 0), run);
  EXPECT_TRUE(WIFSIGNALED(status)) << "status " << status;
  if (WIFSIGNALED(status)) {
    EXPECT_EQ(WTERMSIG(status), signal);
  }
  EXPECT_EQ(partialFileCount(dir), 0);
}

}  // namespace test_files

#endif
