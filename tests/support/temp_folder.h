// The tests' one temporary folder and their one change of directory.
//
// TempFolder makes a fresh, empty folder in the system's temporary folder,
// named after the test's subject, and removes it with everything in it when
// it goes. ScopedChdir makes a folder the working directory for its scope and
// goes back to the one before when it ends, whatever the test did between.
// Both work where std::filesystem does: the native tests and the Windows
// tests under Wine share them.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

class TempFolder {
public:
    // The folder is made at once; Made() says whether that worked.
    explicit TempFolder(const std::string& subject) {
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        for (int attempt = 0; attempt < 100 && path.empty(); ++attempt) {
            std::filesystem::path candidate =
                base / ("kd-" + subject + "-" + std::to_string(stamp) + "-" + std::to_string(attempt));
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error)) path = candidate.string();
        }
    }
    ~TempFolder() {
        std::error_code error;
        if (!path.empty()) std::filesystem::remove_all(path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool Made() const { return !path.empty(); }
    const std::string& Path() const { return path; }
    // The path of a file or folder inside it.
    std::string operator/(const std::string& name) const { return path + "/" + name; }

private:
    std::string path;
};

class ScopedChdir {
public:
    explicit ScopedChdir(const std::string& folder) {
        std::error_code error;
        previous = std::filesystem::current_path(error);
        if (!error) std::filesystem::current_path(folder, error);
        entered = !error;
    }
    ~ScopedChdir() {
        std::error_code error;
        if (entered) std::filesystem::current_path(previous, error);
    }
    ScopedChdir(const ScopedChdir&) = delete;
    ScopedChdir& operator=(const ScopedChdir&) = delete;

    // False when the folder could not be entered (the directory is unchanged).
    bool Entered() const { return entered; }

private:
    std::filesystem::path previous;
    bool entered = false;
};
