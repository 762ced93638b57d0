#include "engine/data/Assets.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/data/Template.h"

namespace Engine {

namespace {

std::map<std::string, std::unique_ptr<Sprite>>& Sprites() {
    static std::map<std::string, std::unique_ptr<Sprite>> s;
    return s;
}
std::map<std::string, std::unique_ptr<Template>>& Templates() {
    static std::map<std::string, std::unique_ptr<Template>> t;
    return t;
}

// Width and height from a PNG's IHDR chunk: the size is known without decoding or a window.
bool ReadPngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> h{};
    if (!in.read(reinterpret_cast<char*>(h.data()), h.size()))
        return false;
    static constexpr unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i) {
        if (h[i] != sig[i])
            return false;
    }
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R')
        return false;
    auto be32 = [&](int at) {
        return static_cast<int>((static_cast<unsigned>(h[at]) << 24) |
                                (static_cast<unsigned>(h[at + 1]) << 16) |
                                (static_cast<unsigned>(h[at + 2]) << 8) | static_cast<unsigned>(h[at + 3]));
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

// The optional description beside a picture: pixels per unit, pivot and frames of a sheet.
struct SpriteSidecar {
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};
    std::vector<Rect> frames;
    template <class V>
    void Visit(V& v) {
        v("pixelsPerUnit", pixelsPerUnit);
        v("pivot", pivot);
        v("frames", frames);
    }
};

}  // namespace

std::map<std::type_index, std::map<std::string, DefinitionKinds::Factory>>& DefinitionKinds::Kinds() {
    static std::map<std::type_index, std::map<std::string, Factory>> kinds;
    return kinds;
}

std::map<Assets::DefinitionKey, std::shared_ptr<void>>& Assets::Definitions() {
    static std::map<DefinitionKey, std::shared_ptr<void>> d;
    return d;
}

bool Assets::IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos)
        return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const auto slash = name.find('/', start);
        const std::string part =
            name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        for (char c : part) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                            c == '_' || c == '-' || c == '.';
            if (!ok)
                return false;
        }
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return true;
}

const std::string*& Assets::Referrer() {
    static const std::string* current = nullptr;
    return current;
}

Assets::ReferredFrom::ReferredFrom(const std::string& where) : previous_(Referrer()) {
    Referrer() = &where;
}

Assets::ReferredFrom::~ReferredFrom() {
    Referrer() = previous_;
}

std::string Assets::NamedIn() {
    return Referrer() != nullptr ? " (named in " + *Referrer() + ")" : std::string();
}

std::optional<std::string> Assets::ReadAsset(const std::string& folder, const std::string& name,
                                             const std::string& extension) {
    if (!IsSafeName(name)) {
        Log::Error("Asset name not allowed: \"{0}\"", name);
        return std::nullopt;
    }
    const std::string path = Content::File(folder, name, extension);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        Log::Error("Asset is a folder, not a file: {0}", path);
        return std::nullopt;
    }
    auto text = Content::ReadText(path);
    if (!text)
        Log::Error("Asset not found: {0}{1}", path, NamedIn());
    return text;
}

void Assets::AddSprite(Sprite sprite) {
    const std::string name = sprite.name;
    Sprites()[name] = std::make_unique<Sprite>(std::move(sprite));
}

const Sprite* Assets::GetSprite(const std::string& name) {
    auto& cache = Sprites();
    if (auto it = cache.find(name); it != cache.end())
        return it->second.get();
    std::unique_ptr<Sprite> sprite;
    if (IsSafeName(name)) {
        const std::string path = Content::File("sprites", name, ".png");
        int w = 0, h = 0;
        if (ReadPngSize(path, w, h)) {
            sprite = std::make_unique<Sprite>();
            sprite->name = name;
            sprite->path = path;
            sprite->width = w;
            sprite->height = h;
            SpriteSidecar side;
            if (auto text = Content::ReadText(Content::File("sprites", name, ".json"))) {
                ContentReport report;
                FromJsonText(*text, side, report, Content::File("sprites", name, ".json"));
                report.LogErrors();
            }
            sprite->pixelsPerUnit = side.pixelsPerUnit > 0 ? side.pixelsPerUnit : 100;
            sprite->pivot = side.pivot;
            sprite->frames =
                side.frames.empty() ? std::vector<Rect>{Rect{0, 0, float(w), float(h)}} : side.frames;
        } else {
            Log::Error("Sprite not found or not a PNG: {0}{1}", path, NamedIn());
        }
    } else {
        Log::Error("Asset name not allowed: \"{0}\"", name);
    }
    const Sprite* out = sprite.get();
    cache[name] = std::move(sprite);
    return out;
}

const Template* Assets::GetTemplate(const std::string& name) {
    return LoadTemplate("templates", name);
}
const Template* Assets::GetScene(const std::string& name) {
    return LoadTemplate("scenes", name);
}

const Template* Assets::LoadTemplate(const std::string& folder, const std::string& name) {
    auto& cache = Templates();
    const std::string key = folder == "templates" ? name : folder + ":" + name;
    if (auto it = cache.find(key); it != cache.end())
        return it->second.get();
    // Guards against templates that include themselves through others.
    static std::set<std::string> loading;
    if (loading.count(key) != 0) {
        Log::Error("Template includes itself: {0}", name);
        return nullptr;
    }
    std::unique_ptr<Template> tmpl;
    if (auto text = ReadAsset(folder, name, ".json")) {
        loading.insert(key);
        ContentReport report;
        const std::string file = Content::File(folder, name, ".json");
        const Json j = ParseJson(*text, report, file);
        if (!j.is_discarded())
            tmpl = Template::FromJson(j, name, file, report);
        loading.erase(key);
        report.LogErrors();
    }
    const Template* out = tmpl.get();
    cache[key] = std::move(tmpl);
    return out;
}

void Assets::AddTemplate(std::unique_ptr<Template> tmpl) {
    std::string name = tmpl->name();
    Templates()[name] = std::move(tmpl);
}

void Assets::Clear() {
    Sprites().clear();
    Templates().clear();
    Definitions().clear();
}

}  // namespace Engine
