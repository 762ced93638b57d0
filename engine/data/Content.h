#pragma once

#include <optional>
#include <string>

namespace Engine {

// Where authored data lives: the --content option, else $APIARY_CONTENT, else the source tree's content/.
//   definitions/<name>.json   plain authored objects (level tables, catalogues...)
//   templates/<name>.json     object trees (zones, screens, popups, services)
//   scenes/<name>.json        the template a scene is made of
//   sprites/<name>.png        pictures, with an optional <name>.json beside them for frames
class Content {
public:
    static const std::string& Root();
    static void SetRoot(std::string root);
    // Full path of a content file, e.g. File("templates", "zone2", ".json").
    static std::string File(const std::string& folder, const std::string& name, const std::string& extension);
    static std::optional<std::string> ReadText(const std::string& path);
};

}  // namespace Engine
