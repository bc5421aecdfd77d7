// Which folder the pictures and sounds are read from. In order:
//   1. $SKYRAIL_DATA_DIR when set and not empty, and then only that folder;
//   2. the current directory when it holds images/ and sound/ (how the game
//      was always started);
//   3. the installed data folder, found from the program's own location, so a
//      moved install and the build tree work alike.
// When none of them holds the data the current directory is used, and the
// loader's message names every folder looked in.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct DataFolderChoice {
    std::filesystem::path folder;                 // empty: the current directory
    std::vector<std::filesystem::path> lookedIn;  // in the order looked in
};

// The choice for the given environment value (null or empty: unset).
DataFolderChoice chooseDataFolder(const char* fromEnvironment,
                                  const std::filesystem::path& currentDirectory,
                                  const std::filesystem::path& installedFolder);

// The data folder of an install, relative to the running program's folder.
std::filesystem::path installedDataFolder();

// Makes choice the folder every data file is read from, and the folders named
// by error messages.
void useDataFolder(const DataFolderChoice& choice);

// The folders the last choice looked in, for a message: "/a, /b".
std::string dataFoldersLookedIn();

// Where the data file of the game's relative name is read from, as a person
// finds it: an absolute path.
std::string dataFileShownPath(const wchar_t* name);
