// What the fuzz targets share: a file in memory that readers open by name, and
// a check that stops the run with a message the fuzzer's log keeps.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Stops the run when a property does not hold; libFuzzer saves the input.
#define KD_FUZZ_CHECK(condition, ...)                                                  \
    do {                                                                               \
        if (!(condition)) {                                                            \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__,      \
                         #condition);                                                  \
            std::fprintf(stderr, "  " __VA_ARGS__);                                    \
            std::fprintf(stderr, "\n");                                                \
            std::abort();                                                              \
        }                                                                              \
    } while (0)

// A file that lives in memory and has a path the code under test can open
// with its own calls, as it opens the real one. Rewritten for every input, so
// the fuzzer never touches the disk.
class MemoryFile {
public:
    explicit MemoryFile(const char* name) {
        fd = memfd_create(name, 0);
        if (fd < 0) {
            std::perror("memfd_create");
            std::abort();
        }
        path = "/proc/self/fd/" + std::to_string(fd);
    }
    ~MemoryFile() { close(fd); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    void Fill(const uint8_t* data, size_t size) {
        if (ftruncate(fd, 0) != 0 || (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))) {
            std::perror("memory file");
            std::abort();
        }
    }
    const char* Path() const { return path.c_str(); }

private:
    int fd;
    std::string path;
};
