#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Json.h"

namespace Engine {

// Where a local stand-in for an outside service puts what it was sent: one JSON document a line, appended
// to a file in the folder beside the save. Without a folder (a memory store) the lines stay in memory, so
// nothing sent is ever dropped unseen. Each line reaches the file before Append returns.
class JsonLinesFile {
public:
    JsonLinesFile(std::optional<std::filesystem::path> folder, std::string fileName);

    void Append(const Json& line);

    // The file written to; none when the lines stay in memory.
    std::optional<std::filesystem::path> path() const;
    // The lines kept in memory (only without a folder).
    const std::vector<std::string>& memoryLines() const { return memory_; }

private:
    std::optional<std::filesystem::path> path_;
    std::ofstream out_;
    std::vector<std::string> memory_;
    bool failing_ = false;  // so a file that cannot be written is reported once, not at every line
};

// Every line of a JSON-lines file, parsed; empty lines are skipped. A line that is not JSON is kept as a
// string, so a test that compares shows it.
std::vector<Json> ReadJsonLines(const std::filesystem::path& file);

}  // namespace Engine
