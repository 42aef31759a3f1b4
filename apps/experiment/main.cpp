#include <unistd.h>

#include <csignal>
#include <iostream>
#include <stdexcept>

#include "experiment/console_pause.h"
#include "experiment/experiment.h"
#include "experiment/stdio_result_file.h"
#include "platform/standard_streams.h"

int main() {
  try {
    // Before any file is opened: answer.txt must never take a closed console's descriptor.
    hybrid::reopenClosedStandardStreams();
    // A console that goes away must not stop the runs or lose answer.txt.
    std::signal(SIGPIPE, SIG_IGN);
    g01::StdioResultFile results("answer.txt");
    g01::SystemClock clock;
    g01::runExperiment(clock, std::cout, results);
    results.close();
  } catch (const std::runtime_error& error) {
    std::cerr << "g01-experiment: " << error.what() << std::endl;
    return 1;
  }
  return g01::pauseIfInteractive(STDIN_FILENO, std::cout);
}
