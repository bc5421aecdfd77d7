#include "assets/data_folder.h"

#include <cstdlib>
#include <system_error>

#include "platform/files.h"

using namespace platform;

namespace fs = std::filesystem;

namespace {

// The folders last looked in, for messages.
std::vector<fs::path> foldersLookedIn;

bool holdsGameData(const fs::path& folder) {
    std::error_code ignored;
    return fs::is_directory(folder / "images", ignored) &&
           fs::is_directory(folder / "sound", ignored);
}

fs::path absoluteOrAsGiven(const fs::path& path) {
    std::error_code failed;
    fs::path absolute = fs::absolute(path, failed);
    return failed ? path : absolute.lexically_normal();
}

}  // namespace

DataFolderChoice chooseDataFolder(const char* fromEnvironment, const fs::path& currentDirectory,
                                  const fs::path& installedFolder) {
    // A folder the person named is used even when it lacks the data: the
    // message then tells them what is wrong with it, rather than the game
    // quietly reading some other copy.
    if (fromEnvironment != nullptr && fromEnvironment[0] != '\0') {
        const fs::path named = absoluteOrAsGiven(fromEnvironment);
        return {named, {named}};
    }
    if (holdsGameData(currentDirectory)) return {{}, {currentDirectory}};
    if (holdsGameData(installedFolder))
        return {installedFolder, {currentDirectory, installedFolder}};
    return {{}, {currentDirectory, installedFolder}};
}

fs::path installedDataFolder() {
    std::error_code failed;
    const fs::path program = fs::read_symlink("/proc/self/exe", failed);
    if (failed) return {};
    return (program.parent_path() / SKYRAIL_DATA_FROM_PROGRAM).lexically_normal();
}

void useDataFolder(const DataFolderChoice& choice) {
    dataFolder = choice.folder.string();
    foldersLookedIn = choice.lookedIn;
}

std::string dataFoldersLookedIn() {
    std::string list;
    for (const fs::path& folder : foldersLookedIn) {
        if (!list.empty()) list += ", ";
        list += folder.string();
    }
    return list;
}

std::string dataFileShownPath(const wchar_t* name) {
    return absoluteOrAsGiven(nativeFilePath(name)).string();
}
