/*
 * Parses the command line and picks one way to run: print the help, check the scenes, open a
 * window, or run headless. The chosen runner's result becomes the exit status, while a command
 * line that doesn't parse prints the usage to the error stream and exits with 2.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/HeadlessRunner.hpp"
#include "app/SceneCheckCommand.hpp"
#include "app/WindowRunner.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = snoozle::CommandLine::parse(args, error);
    if (!options) {
        std::cerr << "snoozle: " << error << "\n" << snoozle::CommandLine::usage();
        return 2;
    }
    if (options->help) {
        std::cout << snoozle::CommandLine::usage();
        return 0;
    }
    if (options->checkScenes)
        return snoozle::SceneCheckCommand::run(snoozle::HeadlessRunner::buildFolder(*options),
                                               std::cout);
    if (!options->headless) {
        std::string why;
        if (snoozle::WindowRunner::displayAvailable(why)) {
            const int status = snoozle::WindowRunner::run(*options, std::cout, std::cerr);
            // kNoWindow is the one status that isn't returned: it falls through to the headless
            // run below.
            if (status != snoozle::WindowRunner::kNoWindow) return status;
        } else {
            std::cerr << "snoozle: " << why << "; running headless\n";
        }
    }
    return snoozle::HeadlessRunner::run(*options, std::cout, std::cerr);
}
