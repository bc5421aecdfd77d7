#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "app/remembered_settings.h"
#include "app/run_files.h"
#include "app/startup.h"
#include "assets/data_folder.h"
#include "game/edition.h"

using namespace platform;

int main(int argc, char** argv) {
    // First of all, so that Ctrl+C at any moment closes the game normally.
    watchCloseSignals();
    LaunchOptions options;
    const CommandLineOutcome outcome = readCommandLine(argc, argv, options);
    if (outcome.exitStatus >= 0) {
        std::fputs(outcome.output.c_str(), stdout);
        std::fputs(outcome.error.c_str(), stderr);
        // Help that could not be written is a failure, not a success.
        if (std::fflush(stdout) != 0) {
            std::perror("standard output");
            return 1;
        }
        return outcome.exitStatus;
    }
    // The player's settings, then the options, which win for this run only.
    useStoredSettings();
    overrideDisplayMode(options.display);
    // A current directory removed under the program is still "." to it.
    std::error_code removed;
    std::filesystem::path here = std::filesystem::current_path(removed);
    if (removed) here = ".";
    useDataFolder(chooseDataFolder(std::getenv("SKYRAIL_DATA_DIR"), here, installedDataFolder()));
    std::string error;
    if (!prepareRun(options, error)) {
        std::fprintf(stderr, "%s: %s\n", kProgramName, error.c_str());
        return 2;
    }
    return finishRun(winMain(GetProgramInstance(), kShowDefault));
}
