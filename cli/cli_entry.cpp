#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"

// The command line's way in, loaded by the executable when it is given arguments, so that the
// window starts without the command line's code and libraries, and the command line without Qt.
extern "C" __attribute__((visibility("default"))) int logic_tester_cli_main(int argc, char* argv[]) {
    std::ios::sync_with_stdio(false);
    return cli::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
}
