#include "driver/console_pause.h"

#include <termios.h>
#include <unistd.h>

namespace g01 {

int pauseIfInteractive(int inputDescriptor, std::ostream& console) {
  termios saved{};
  if (isatty(inputDescriptor) == 0 || tcgetattr(inputDescriptor, &saved) != 0) return 0;

  console << "Press any key to continue . . . " << std::flush;
  termios keyPress = saved;
  // Without ISIG, Ctrl-C is a key like any other: the wait ends and the
  // terminal is restored, instead of the process dying with echo off.
  keyPress.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
  keyPress.c_cc[VMIN] = 1;
  keyPress.c_cc[VTIME] = 0;
  tcsetattr(inputDescriptor, TCSANOW, &keyPress);
  char key = 0;
  [[maybe_unused]] const ssize_t got = read(inputDescriptor, &key, 1);
  tcsetattr(inputDescriptor, TCSANOW, &saved);
  console << std::endl;
  return 0;
}

}  // namespace g01
