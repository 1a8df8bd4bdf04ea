/*
 * Spawns the program with its standard output on a pipe, and the constructor waits for the first
 * line, which it keeps as the port text. Stop, which the destructor also calls, sends SIGTERM and
 * waits for the exit. The port text stays empty when nothing could be read.
 */
#pragma once
// A running tarvin-sim, started with the given arguments, and the port it serves.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace tarvin::testing {

class SimulatorProgram {
 public:
  explicit SimulatorProgram(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {TARVIN_SIM_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& arg : argv) raw.push_back(arg.data());
    raw.push_back(nullptr);
    int out[2];
    // Close-on-exec keeps both pipe ends out of the child; only the copy that dup2 makes as its
    // standard output survives the exec.
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    port_ = FirstLine(out[0]);
    ::close(out[0]);
  }
  ~SimulatorProgram() { Stop(); }
  SimulatorProgram(const SimulatorProgram&) = delete;
  SimulatorProgram& operator=(const SimulatorProgram&) = delete;
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    // Lets the destructor's call after an explicit Stop return early, not signal a reaped pid.
    pid_ = -1;
  }
  const std::string& Port() const { return port_; }

 private:
  static std::string FirstLine(int fd) {
    std::string line;
    for (char c; line.size() < 256;) {
      pollfd in{fd, POLLIN, 0};
      // The ten seconds apply to each byte, not the whole line; a timeout or end of file returns
      // what came so far.
      if (::poll(&in, 1, 10'000) <= 0 || ::read(fd, &c, 1) != 1 || c == '\n') break;
      line += c;
    }
    return line;
  }

  pid_t pid_ = -1;
  std::string port_;
};

}  // namespace tarvin::testing
