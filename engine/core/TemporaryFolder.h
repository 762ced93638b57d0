#pragma once

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace Engine {

// A fresh folder of its own under the system's temporary folder, removed with everything in it when the
// object goes. The demo keeps its throwaway save there; tests that write real files each get one. When the
// folder cannot be made, `path()` is empty and `error` says why.
class TemporaryFolder {
public:
    TemporaryFolder(const std::string& prefix, std::string& error) {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
        if (ec || ::mkdtemp(pattern.data()) == nullptr) {
            error = ec ? ec.message() : std::strerror(errno);
            return;
        }
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace Engine
