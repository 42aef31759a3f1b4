#include "experiment/console_pause.h"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <csignal>

namespace g01 {
namespace {

// Signals that end the process from outside while it waits with the terminal changed.
constexpr std::array terminationSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// What a termination handler restores; written before the handlers are installed.
termios savedSettings{};
volatile std::sig_atomic_t pausedDescriptor = -1;

// Gives the terminal back, then dies by the same signal, so the exit status still names it;
// the signal is blocked in here, so the re-raised one ends the process as the handler returns.
extern "C" void restoreTerminalAndReraise(int number) {
  tcsetattr(pausedDescriptor, TCSANOW, &savedSettings);
  std::signal(number, SIG_DFL);
  std::raise(number);
}

// The terminal in single-key, no-echo mode for as long as it lives, with the
// termination signals handled so that they restore it too.
class KeyPressMode {
 public:
  KeyPressMode(int descriptor, const termios& saved) : descriptor_(descriptor) {
    savedSettings = saved;
    pausedDescriptor = descriptor;
    for (std::size_t i = 0; i < terminationSignals.size(); ++i) handle(i);
    termios keyPress = saved;
    // Without ISIG, Ctrl-C is a key like any other: the wait ends and the
    // terminal is restored, instead of the process dying with echo off.
    keyPress.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
    keyPress.c_cc[VMIN] = 1;
    keyPress.c_cc[VTIME] = 0;
    tcsetattr(descriptor_, TCSANOW, &keyPress);
  }
  ~KeyPressMode() {
    tcsetattr(descriptor_, TCSANOW, &savedSettings);
    for (std::size_t i = 0; i < terminationSignals.size(); ++i) {
      sigaction(terminationSignals[i], &previous_[i], nullptr);
    }
  }
  KeyPressMode(const KeyPressMode&) = delete;
  KeyPressMode& operator=(const KeyPressMode&) = delete;

 private:
  // A signal the process was started ignoring (nohup, a background job) stays ignored.
  void handle(std::size_t i) {
    sigaction(terminationSignals[i], nullptr, &previous_[i]);
    if (previous_[i].sa_handler == SIG_IGN) return;
    struct sigaction restoring {};
    restoring.sa_handler = restoreTerminalAndReraise;
    sigfillset(&restoring.sa_mask);
    sigaction(terminationSignals[i], &restoring, nullptr);
  }

  int descriptor_;
  std::array<struct sigaction, terminationSignals.size()> previous_{};
};

}  // namespace

int pauseIfInteractive(int inputDescriptor, std::ostream& console) {
  termios saved{};
  if (isatty(inputDescriptor) == 0 || tcgetattr(inputDescriptor, &saved) != 0) return 0;

  console << "Press any key to continue . . . " << std::flush;
  {
    const KeyPressMode keyPress(inputDescriptor, saved);
    char key = 0;
    [[maybe_unused]] const ssize_t got = read(inputDescriptor, &key, 1);
  }
  console << std::endl;
  return 0;
}

}  // namespace g01
