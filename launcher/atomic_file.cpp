// Whole-file reads and crash-safe writes; see atomic_file.h.
#include "launcher/atomic_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A closer for the error paths; the success path closes by hand to see the
// result of close.
struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0) close(fd);
    }
};

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int MakeFolders(const std::string& folder) {
    struct stat st;
    if (stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT) return errno;
    std::string parent = FolderOf(folder);
    if (parent != folder) {
        if (int error = MakeFolders(parent)) return error;
    }
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    return 0;
}

int WriteAll(int fd, const std::string& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        ssize_t n = write(fd, contents.data() + done, contents.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

mode_t NewFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The file the name really stands for, so a link to it survives the rename.
std::string ResolveLink(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* real = realpath(path.c_str(), nullptr);
    if (!real) return path;
    std::string resolved = real;
    free(real);
    return resolved;
}

// The permissions the new file gets; refuses a file that may not be written.
int ModeForReplacing(const std::string& path, mode_t* mode) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return errno;
        *mode = NewFileMode();
        return 0;
    }
    if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    if (access(path.c_str(), W_OK) != 0) return errno;
    *mode = st.st_mode & 07777;
    return 0;
}

// The rename is durable only once the folder's entry is on disk too. The new
// file is complete either way, so a folder that cannot be synced is no error.
void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// A file-size limit smaller than the new file raises SIGXFSZ, which would end
// the launcher halfway through the write, message unshown. Held back while
// the temporary file is written, it leaves the write failing with EFBIG; the
// signal left pending is taken before the old mask comes back.
class FileSizeSignalHeld {
public:
    FileSizeSignalHeld() {
        sigemptyset(&held);
        sigaddset(&held, SIGXFSZ);
        pthread_sigmask(SIG_BLOCK, &held, &previous);
    }
    ~FileSizeSignalHeld() {
        const timespec now{0, 0};
        while (sigtimedwait(&held, nullptr, &now) == SIGXFSZ) {
        }
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }

private:
    sigset_t held;
    sigset_t previous;
};

int WriteTemporary(int fd, const std::string& contents, mode_t mode) {
    FileSizeSignalHeld hold;
    if (int error = WriteAll(fd, contents)) return error;
    if (fchmod(fd, mode) != 0) return errno;
    if (fsync(fd) != 0) return errno;
    return 0;
}

}  // namespace

int ReadWholeFile(const std::string& path, bool missingIsEmpty, std::string* contents) {
    contents->clear();
    // Non-blocking so a FIFO under the file's name cannot hang the launcher.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return (errno == ENOENT && missingIsEmpty) ? 0 : errno;
    FdCloser closer{fd};
    struct stat st;
    if (fstat(fd, &st) != 0) return errno;
    if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0) return 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        contents->append(buffer, static_cast<size_t>(n));
    }
}

int WriteFileAtomically(const std::string& path, const std::string& contents) {
    const std::string target = ResolveLink(path);
    const std::string folder = FolderOf(target);
    if (int error = MakeFolders(folder)) return error;
    mode_t mode = 0;
    if (int error = ModeForReplacing(target, &mode)) return error;

    std::string pattern = folder + "/." + NameOf(target) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return errno;

    int error = WriteTemporary(fd, contents, mode);
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(name.data(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(name.data());
        return error;
    }
    SyncFolder(folder);
    return 0;
}
