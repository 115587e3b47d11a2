// Where the game's own files are; see game_files.h.
#include "launcher/game_files.h"

#ifndef KD_GAME_FILES
#error "KD_GAME_FILES must name the game's files, separated by colons"
#endif
#ifndef KD_ASSETS_FROM_PROGRAMS
#define KD_ASSETS_FROM_PROGRAMS ""
#endif

const char kAssetsFromPrograms[] = KD_ASSETS_FROM_PROGRAMS;

std::vector<std::string> GameFileNames() {
    std::vector<std::string> names;
    const std::string all = KD_GAME_FILES;
    size_t start = 0;
    // With "a:b" the pieces start at 0 and 2; the last one ends at the text's size, 3, so start
    // becomes 4 and the loop ends.
    while (start <= all.size()) {
        const size_t colon = all.find(':', start);
        const size_t end = colon == std::string::npos ? all.size() : colon;
        // An empty piece, from a doubled or trailing colon, gives no name; it would otherwise make
        // the search test the folder itself as a file.
        if (end > start) names.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

std::vector<std::string> GameFilesFolderCandidates(const std::string& launcherFolder, char separator) {
    std::vector<std::string> folders;
    // An unknown launcher folder gives no candidates, since joining onto an empty name would point
    // at the root.
    if (launcherFolder.empty()) return folders;
    folders.push_back(launcherFolder);
    const std::string assets = kAssetsFromPrograms;
    if (assets.empty()) return folders;
    const bool absolute = assets[0] == '/' || assets[0] == separator;
    folders.push_back(absolute ? assets : launcherFolder + separator + assets);
    return folders;
}

std::string FirstFolderWithGameFiles(const std::string& launcherFolder, char separator,
                                     bool (*isFile)(const std::string& path)) {
    const std::vector<std::string> names = GameFileNames();
    for (const std::string& folder : GameFilesFolderCandidates(launcherFolder, separator)) {
        // One folder must hold all the names: a single missing file rejects it, and files are
        // never combined from two folders.
        bool holdsAll = true;
        for (size_t i = 0; i < names.size() && holdsAll; ++i) holdsAll = isFile(folder + separator + names[i]);
        if (holdsAll) return folder;
    }
    // On an empty result SpawnSetup adds no change of folder, so the game starts in the launcher's
    // working directory.
    return std::string();
}
