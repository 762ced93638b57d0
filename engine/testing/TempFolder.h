#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/TemporaryFolder.h"

namespace Engine::Testing {

// A temporary folder for one test; a folder that cannot be made fails the test at once.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix) : folder_(prefix, error_) {
        if (folder_.path().empty())
            throw std::runtime_error("cannot make a temporary folder: " + error_);
    }
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    std::string error_;
    TemporaryFolder folder_;
};

}  // namespace Engine::Testing
