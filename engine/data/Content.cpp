/*
 * Builds content paths under one process-wide root folder and reads whole files from it or
 * elsewhere as optional text.
 */
#include "engine/data/Content.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Engine {

namespace {
std::string& RootStorage() {
    // Runs on the first call only, so a later change to the environment has no effect; an empty
    // variable counts as unset.
    static std::string root = [] {
        if (const char* env = std::getenv("APIARY_CONTENT"); env != nullptr && *env != '\0') return std::string(env);
        return std::string(APIARY_DEFAULT_CONTENT_DIR);
    }();
    return root;
}
}  // namespace

const std::string& Content::Root() { return RootStorage(); }

void Content::SetRoot(std::string root) { RootStorage() = std::move(root); }

std::string Content::File(const std::string& folder, const std::string& name, const std::string& extension) {
    return Root() + "/" + folder + "/" + name + extension;
}

std::optional<std::string> Content::ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Only a failed open gives nullopt; an empty file gives an empty string.
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace Engine
