/*
 * Swaps the global content root for a fresh folder while the object lives. The destructor puts
 * back the root it found, so overlapping instances must end in reverse order.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/data/Assets.h"
#include "engine/data/Content.h"

namespace Engine::Testing {

// A throw-away content folder for one test: write files into it, point the content root at it, and put
// everything back afterwards.
class TempContent {
public:
    TempContent() {
        static int counter = 0;
        // The process id keeps test processes running at once apart, the counter the instances
        // within one.
        root_ = std::filesystem::temp_directory_path() /
                ("apiary-content-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(root_);
        previous_ = Content::Root();
        Content::SetRoot(root_.string());
        Assets::Clear();
    }
    ~TempContent() {
        Content::SetRoot(previous_);
        Assets::Clear();
        // Taking an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes when this statement ends, flushing the text before the
        // caller reads it.
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string Path(const std::string& relative) const { return (root_ / relative).string(); }

private:
    std::filesystem::path root_;
    std::string previous_;
};

}  // namespace Engine::Testing
