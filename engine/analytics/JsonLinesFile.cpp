/*
 * Appends JSON documents to a file, one per line, or to a list in memory when there is no folder,
 * and reads such files back. The file is opened at the first append, not in the constructor, so
 * the folder may appear later.
 */
#include "engine/analytics/JsonLinesFile.h"

#include <utility>

#include "engine/core/Log.h"

namespace Engine {

JsonLinesFile::JsonLinesFile(std::optional<std::filesystem::path> folder, std::string fileName) {
    if (folder)
        path_ = *folder / fileName;
}

std::optional<std::filesystem::path> JsonLinesFile::path() const {
    return path_;
}

void JsonLinesFile::Append(const Json& line) {
    const std::string text = line.dump();
    if (!path_) {
        memory_.push_back(text);
        return;
    }
    if (!out_.is_open()) {
        out_.clear();
        out_.open(*path_, std::ios::binary | std::ios::app);
    }
    out_ << text << '\n';
    out_.flush();
    // Checked after the flush, since buffered text may fail only when it is written out.
    const bool ok = out_.good();
    if (!ok) {
        // Closed so the next line tries to open it afresh (a folder that comes back, a disk with room again).
        out_.close();
        if (!failing_)
            Log::Warning("Cannot write to {0}: events are lost until it can be written again",
                         path_->string());
    } else if (failing_) {
        Log::Info("Writing to {0} again", path_->string());
    }
    // Only a change of state is logged: two failures and then a success give one warning and one
    // info message.
    failing_ = !ok;
}

std::vector<Json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (line.empty())
            continue;
        Json parsed;
        lines.push_back(TryParseJson(line, parsed) ? Json(line) : std::move(parsed));
    }
    return lines;
}

}  // namespace Engine
