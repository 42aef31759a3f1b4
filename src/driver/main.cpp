#include <unistd.h>

#include <csignal>
#include <iostream>

#include "driver/console_pause.h"
#include "driver/experiment.h"
#include "driver/stdio_result_file.h"

int main() {
  // A console that goes away must not stop the runs or lose answer.txt.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    g01::StdioResultFile results("answer.txt");
    g01::SystemClock clock;
    g01::runExperiment(clock, std::cout, results);
    results.close();
  } catch (const g01::ResultFileError& error) {
    std::cerr << "g01-experiment: " << error.what() << std::endl;
    return 1;
  }
  return g01::pauseIfInteractive(STDIN_FILENO, std::cout);
}
