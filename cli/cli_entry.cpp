#include <unistd.h>

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/descriptor_output.h"

// The command line's way in, loaded by the executable when it is given arguments, so that the
// window starts without the command line's code and libraries, and the command line without Qt.
extern "C" __attribute__((visibility("default"))) int logic_tester_cli_main(int argc, char* argv[]) {
    std::ios::sync_with_stdio(false);
    cli::DescriptorOutput output(STDOUT_FILENO);
    std::ostream out(&output);
    int status = cli::RunCommandLine(std::vector<std::string>(argv + 1, argv + argc), std::cin, out, std::cerr);
    // Output that did not all reach its place (a full disk, a closed descriptor) is a failure,
    // whatever the work found: said on standard error, with the status of a fault.
    out.flush();
    if (output.error() != 0) {
        std::cerr << "logic-tester: the output could not be written whole: " << std::strerror(output.error()) << "\n";
        return 2;
    }
    return status;
}
