// tarvin-sim: serves a simulated logger on a pseudo-terminal, so the program's
// real serial code, the command line and the window can talk to it.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "core/link/BlockAssembler.h"
#include "core/link/PseudoTerminal.h"
#include "sim/SimulatedLogger.h"

namespace {

using Clock = std::chrono::steady_clock;

// The speed the program set on its end: a pseudo-terminal carries the
// setting across, although no bits are timed by it.
std::uint32_t LineSpeed(int master) {
  termios settings{};
  if (::tcgetattr(master, &settings) != 0) return 0;
  switch (::cfgetospeed(&settings)) {
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
  }
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{fd, POLLOUT, 0};
      ::poll(&out, 1, 100);
    } else if (n < 0 && errno != EINTR) {
      return false;
    }
  }
  return true;
}

// Answers every request that comes in until the terminal fails.
int Serve(tarvin::SimulatedLogger& logger, const tarvin::PseudoTerminal& pty) {
  tarvin::BlockAssembler requests;
  Clock::time_point lastByteAt{};
  bool failed = false;
  const auto answer = [&](const std::uint8_t* data, std::size_t length) {
    for (const tarvin::SimFrame& frame : logger.Answer({data, length}, LineSpeed(pty.Master()))) {
      if (!WriteAll(pty.Master(), frame)) failed = true;
    }
  };
  std::uint8_t buffer[4096];
  while (!failed) {
    int timeout = -1;
    if (requests.HasPending()) {
      const auto left = lastByteAt + tarvin::BlockAssembler::BlockPause - Clock::now();
      timeout = static_cast<int>(std::max<long long>(0, std::chrono::ceil<std::chrono::milliseconds>(left).count()));
    }
    pollfd in{pty.Master(), POLLIN, 0};
    const int ready = ::poll(&in, 1, timeout);
    if (ready < 0 && errno != EINTR) break;
    if (ready > 0) {
      const ssize_t n = ::read(pty.Master(), buffer, sizeof buffer);
      if (n < 0 && errno != EAGAIN && errno != EINTR) break;
      if (n > 0) {
        lastByteAt = Clock::now();
        requests.Feed(buffer, static_cast<std::size_t>(n), false, answer);
      }
    } else if (ready == 0) {
      requests.Flush(answer);
    }
  }
  std::cerr << "tarvin-sim: the pseudo-terminal failed: " << std::strerror(errno) << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"tarvin-sim: a simulated logger on a pseudo-terminal"};
  tarvin::SimulatedLogger::Model model;
  unsigned type = 64;
  app.add_option("--type", type, "Device type code")->required()->check(CLI::Range(0, 255));
  app.add_option("--ident-length", model.identLength, "Length of the identification reply (22, 23, 47 or 51)")
      ->required()
      ->check(CLI::Range(20, 1536));
  app.add_option("--serial", model.serial, "Serial number, ten characters")
      ->check([](const std::string& serial) { return serial.size() <= 10 ? "" : "at most ten characters"; });
  app.add_option("--baud", model.baud, "Answer only at this line speed (default: any)");
  CLI11_PARSE(app, argc, argv);
  model.deviceType = static_cast<std::uint8_t>(type);

  tarvin::PseudoTerminal pty;
  std::string error;
  if (!pty.Open(error)) {
    std::cerr << "tarvin-sim: " << error << '\n';
    return 1;
  }
  tarvin::SimulatedLogger logger(model);
  // The first line is the port to open; whoever started us reads it at once.
  std::cout << pty.SlavePath() << std::endl;
  return Serve(logger, pty);
}
