// The folder of kept falls on a POSIX system; see fall_folder.h.
#include "falls/fall_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

// Finds the player's folder from the environment, lists the falls in it, and reads, writes and
// removes single files, keeping no state between calls. FallFolderFromEnvironment gathers the
// variables for FallFolderPath, and FallFilePath joins file names to the result. The calls that
// read or change files return 0 or an errno value, saved before any cleanup that could overwrite
// it. Writing goes through folders, temporary file, flush and final name in that order, so a
// partly written fall is never listed.
bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

// The strict > refuses a name that is only the extension: "a.kdfall" has 8 characters against 7,
// so the comparison starts at 1.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Every folder of the path, made with 0700 where missing.
int MakeFolders(const std::string& folder) {
    // Starting at 1 skips the root's slash: "/home/a" makes "/home" at 5 and "/home/a" at 7, its
    // end.
    for (size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    }
    // mkdir also gives EEXIST for a plain file, so the whole path is checked to be a folder.
    struct stat info;
    if (stat(folder.c_str(), &info) != 0) return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

int WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes sets no errno and would loop forever, so it becomes EIO.
        if (n <= 0) return n < 0 ? errno : EIO;
        done += static_cast<size_t>(n);
    }
    return 0;
}

}  // namespace

std::string FallFolderPath(const char* xdgDataHome, const char* home) {
    if (IsAbsolute(xdgDataHome)) return std::string(xdgDataHome) + "/kelvadro/falls";
    if (IsAbsolute(home)) return std::string(home) + "/.local/share/kelvadro/falls";
    return std::string();
}

std::string FallFolderFromEnvironment() {
    const char* home = getenv("HOME");
    // Declared outside the block because home may point into it until the return. Left empty, it
    // fails IsAbsolute, and no home is used.
    std::string fallback;
    if (!IsAbsolute(home)) {
        const struct passwd* entry = getpwuid(getuid());
        if (entry && entry->pw_dir) fallback = entry->pw_dir;
        home = fallback.c_str();
    }
    return FallFolderPath(getenv("XDG_DATA_HOME"), home);
}

std::string FallFilePath(const std::string& folder, const std::string& name) {
    return folder + "/" + name;
}

std::vector<std::string> FallFileNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (const struct dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name[0] != '.' && EndsWith(name, kFallFileExtension)) names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

int ReadFallFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>* bytes) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = errno ? errno : EISDIR;
        close(fd);
        return error;
    }
    // Refuses an oversized file before any of it is read.
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        close(fd);
        return EFBIG;
    }
    std::vector<uint8_t> data;
    uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            close(fd);
            return error;
        }
        if (n == 0) break;
        data.insert(data.end(), chunk, chunk + n);
        // A file that grows while it is read is held to the same bound.
        if (data.size() > maxBytes) {
            close(fd);
            return EFBIG;
        }
    }
    close(fd);
    *bytes = std::move(data);
    return 0;
}

int WriteNewFallFile(const std::string& folder, const std::string& name,
                     const std::vector<uint8_t>& bytes) {
    int error = MakeFolders(folder);
    if (error) return error;
    const std::string path = FallFilePath(folder, name);
    if (access(path.c_str(), F_OK) == 0) return EEXIST;
    // The same folder means the same file system, which link() and rename() need. The leading dot
    // hides a leftover from FallFileNames.
    const std::string temporary = FallFilePath(folder, "." + name + ".tmp");
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return errno;
    error = WriteAll(fd, bytes);
    // Flushed before the final name exists, so that name never precedes its bytes.
    if (!error && fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && !error) error = errno;
    // link() refuses an existing name where rename() would replace it.
    if (!error && link(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        // A file system without hard links: the check above has to do.
        if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS)
            error = rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
    }
    // After link() this drops only the second name of the same file; after rename() there is
    // nothing left to remove, and the failure is ignored.
    unlink(temporary.c_str());
    return error;
}

int RemoveFallFile(const std::string& path) { return unlink(path.c_str()) == 0 ? 0 : errno; }
