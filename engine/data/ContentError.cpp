/*
 * Words collected content problems for the log or for a caller; values held in range go out as
 * warnings and stay out of the report's own text.
 */
#include "engine/data/ContentError.h"

#include "engine/core/Log.h"

namespace Engine {

std::string ContentError::ToString() const {
    std::string out = (held ? "value held in range in " : "content error in ") +
                      (file.empty() ? std::string("<memory>") : file);
    // Empty parts are left out: file "a.json" and field "id" with no path start the message with:
    // content error in a.json, field "id".
    if (!path.empty())
        out += " at " + path;
    if (!field.empty())
        out += ", field \"" + field + "\"";
    out += ": expected " + expected + ", found " + found;
    return out;
}

void ContentReport::LogErrors() const {
    for (const auto& e : errors_) Log::Error("{0}", e.ToString());
    LogWarnings();
}

void ContentReport::LogWarnings() const {
    for (const auto& w : warnings_) Log::Warning("{0}", w.ToString());
}

std::string ContentReport::ToString() const {
    std::string out;
    for (const auto& e : errors_) {
        if (!out.empty())
            out += "\n";
        out += e.ToString();
    }
    return out;
}

}  // namespace Engine
