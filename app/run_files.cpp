/*
 * Opens the replay and then the recording before the run, and after it either drops a recording
 * with no frames or saves it, turning a failed save into exit status 1.
 */
#include "app/run_files.h"

#include <cstdio>

#include "app/run_recorder.h"
#include "app/run_replay.h"
#include "app/version.h"
#include "game/edition.h"

bool prepareRun(const LaunchOptions& options, std::string& error) {
    if (!options.replayPath.empty() && !startReplay(options.replayPath, kEdition, error)) {
        return false;
    }
    if (!options.recordPath.empty() && !runRecorder.open(options.recordPath, options.force,
                                                         kProgramName, kVersion, kEdition, error)) {
        // The launch fails as a whole, so the replay already read is dropped as well.
        stopReplay();
        return false;
    }
    return true;
}

int finishRun(int status) {
    // No frame ran: the program could not start, and there is no run to keep.
    if (runRecorder.frames() == 0) {
        runRecorder.discard();
        return status;
    }
    std::string error;
    if (runRecorder.finish(error)) return status;
    std::fprintf(stderr, "%s: %s\n", kProgramName, error.c_str());
    return 1;
}
