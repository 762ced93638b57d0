/*
 * Loads sprites, templates and scenes by name from the content folders and keeps the results in
 * process-wide maps, so later requests return the same pointer without reading the file again. A
 * name is checked first, then turned into a path, read and parsed, with problems gathered in a
 * report and logged. A failed load is kept as a null entry, so it is not tried again until that
 * entry is replaced or the maps are cleared. Replacing or clearing entries frees the old sprites
 * and templates and moves a generation counter on, by which a holder of pointers can tell that it
 * must ask again.
 */
#include "engine/data/Assets.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string_view>

#include "engine/data/Template.h"

namespace Engine {

namespace {

// Owns the sprites by name. A null value means that loading was tried and failed, which differs
// from a missing key.
std::map<std::string, std::unique_ptr<Sprite>>& Sprites() {
    static std::map<std::string, std::unique_ptr<Sprite>> s;
    return s;
}
// Templates and scenes share this map; LoadTemplate builds keys that keep them apart.
std::map<std::string, std::unique_ptr<Template>>& Templates() {
    static std::map<std::string, std::unique_ptr<Template>> t;
    return t;
}

// Width and height from a PNG's IHDR chunk: the size is known without decoding or a window.
bool ReadPngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    // The 24 bytes are the signature (0 to 7), the chunk length (8 to 11), the chunk type (12 to
    // 15), width (16 to 19) and height (20 to 23). A shorter file fails the read.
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
    // PNG stores numbers with the high byte first: 00 00 01 2C gives 256 + 44 = 300. The shifts
    // are done unsigned, so a high byte of 0x80 or more cannot overflow a signed int; the result
    // turns negative and fails the check below.
    auto be32 = [&](int at) {
        return static_cast<int>((static_cast<unsigned>(h[at]) << 24) |
                                (static_cast<unsigned>(h[at + 1]) << 16) |
                                (static_cast<unsigned>(h[at + 2]) << 8) | static_cast<unsigned>(h[at + 3]));
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

// A nominal size beyond this is a slip of the author's (an extra digit), not a picture to lay out.
constexpr double kMaxSpriteSide = 16384;

// The four characters XML counts as white space, whatever the locale.
bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The attributes of an SVG document's root element, read without drawing it: the prolog (declaration,
// comments, doctype) is skipped, then the root must be <svg ...>. Only what a nominal size needs is
// understood; a document that strays from plain XML here is refused rather than guessed at.
bool ReadSvgRoot(std::string_view s, std::map<std::string, std::string>& attributes, std::string& problem) {
    // A UTF-8 byte order mark may precede the document; it is three bytes long.
    std::size_t i = s.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    auto skipSpace = [&] {
        while (i < s.size() && IsXmlSpace(s[i])) ++i;
    };
    // Moves behind the next `end`. Without one it moves to the end of the text, so the loop below
    // stops and the root check fails on an empty rest.
    auto skipPast = [&](std::string_view end) {
        const std::size_t at = s.find(end, i);
        i = at == std::string_view::npos ? s.size() : at + end.size();
        return at != std::string_view::npos;
    };
    for (;;) {
        skipSpace();
        const std::string_view rest = s.substr(i);
        if (rest.starts_with("<?")) {
            if (!skipPast("?>"))
                break;
        } else if (rest.starts_with("<!--")) {
            if (!skipPast("-->"))
                break;
        } else if (rest.starts_with("<!DOCTYPE")) {
            if (!skipPast(">"))
                break;
        } else {
            break;
        }
    }
    // The character after "<svg" must end the name, so a root such as "<svgx" is refused. The
    // length test comes first because s[i + 4] is read next.
    if (!s.substr(i).starts_with("<svg") || i + 4 >= s.size() ||
        !(IsXmlSpace(s[i + 4]) || s[i + 4] == '>' || s[i + 4] == '/')) {
        problem = "\"" + std::string(s.substr(i, 16)) + "\"";
        return false;
    }
    i += 4;
    for (;;) {
        skipSpace();
        if (i >= s.size()) {
            problem = "an <svg> element that never closes";
            return false;
        }
        // The root tag is complete, so the drawing inside it is never looked at.
        if (s[i] == '>' || s.substr(i).starts_with("/>"))
            return true;
        // The name runs up to a space, "=", ">" or "/". A stray "/" therefore leaves it empty and
        // is reported as malformed, which also keeps the loop from standing still.
        const std::size_t nameStart = i;
        while (i < s.size() && !IsXmlSpace(s[i]) && s[i] != '=' && s[i] != '>' && s[i] != '/') ++i;
        std::string name(s.substr(nameStart, i - nameStart));
        skipSpace();
        if (name.empty() || i >= s.size() || s[i] != '=') {
            problem = "a malformed attribute \"" + name + "\" on the <svg> element";
            return false;
        }
        ++i;
        skipSpace();
        // At the end of the text the quote becomes a null character, so that case, a bare value
        // and a quote without its partner all end in the same refusal.
        const char quote = i < s.size() ? s[i] : '\0';
        const std::size_t close =
            quote == '"' || quote == '\'' ? s.find(quote, i + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            problem = "an unquoted value of \"" + name + "\" on the <svg> element";
            return false;
        }
        // emplace does not overwrite, so a repeated name shows up as a failed insertion.
        if (!attributes.emplace(name, std::string(s.substr(i + 1, close - i - 1))).second) {
            problem = "\"" + name + "\" twice on the <svg> element";
            return false;
        }
        i = close + 1;
    }
}

// A width or height in pixels: a plain positive number, "px" allowed; other units and percentages are not
// pixels and are refused.
std::optional<int> SvgPixels(std::string_view value) {
    while (!value.empty() && IsXmlSpace(value.front())) value.remove_prefix(1);
    while (!value.empty() && IsXmlSpace(value.back())) value.remove_suffix(1);
    // "300px" leaves "300". "300 px" leaves "300 " with a space that the number parser does not
    // consume, so it is refused.
    if (value.ends_with("px"))
        value.remove_suffix(2);
    double number = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole text must be consumed, which refuses "50%" and "10mm". NaN needs its own test
    // because it passes both range comparisons. The lower bound of 0.5 is the smallest value that
    // rounds to 1, so the result is at least one pixel.
    if (value.empty() || ec != std::errc() || end != value.data() + value.size() || !std::isfinite(number) ||
        number < 0.5 || number > kMaxSpriteSide) {
        return std::nullopt;
    }
    return static_cast<int>(std::lround(number));
}

// The nominal size of an SVG sprite from its root element's width and height; problems go to `report`.
bool ReadSvgSize(const std::string& path, int& width, int& height, ContentReport& report) {
    const auto text = Content::ReadText(path);
    if (!text) {
        report.Add(ContentError{path, "", "", "a readable file", "none"});
        return false;
    }
    std::map<std::string, std::string> attributes;
    std::string problem;
    if (!ReadSvgRoot(*text, attributes, problem)) {
        report.Add(ContentError{path, "", "", "an <svg> root element", problem});
        return false;
    }
    bool ok = true;
    // Both fields are tried even if the first fails, so one report names both problems. On failure
    // one of the outputs may already be set; the caller must go by the return value.
    for (const auto& [field, out] : {std::pair<const char*, int*>{"width", &width}, {"height", &height}}) {
        const auto it = attributes.find(field);
        const auto pixels = it == attributes.end() ? std::nullopt : SvgPixels(it->second);
        if (!pixels) {
            report.Add(ContentError{path, "svg", field, "a size in pixels (a plain number such as \"300\")",
                                    it == attributes.end() ? "none" : "\"" + it->second + "\""});
            ok = false;
        } else {
            *out = *pixels;
        }
    }
    return ok;
}

bool IsFile(const std::string& path) {
    // The error code overload turns a failed lookup into false instead of an exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The optional description beside a picture: pixels per unit, pivot, frames of a sheet and the border of a
// nine-slice picture.
struct SpriteSidecar {
    // These defaults stand when a picture has no description file. An empty frame list means one
    // frame covering the whole picture.
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};
    std::vector<Rect> frames;
    SpriteBorder border;
    template <class V>
    void Visit(V& v) {
        v("pixelsPerUnit", pixelsPerUnit);
        v("pivot", pivot);
        v("frames", frames);
        v("border", border);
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

// Accepts relative names of letters, digits, "_", "-" and "." in parts split by "/". "ui/button_1"
// passes; "/ui", "ui//button" and "../ui" do not.
bool Assets::IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos)
        return false;
    std::size_t start = 0;
    // The bound includes the length itself so that a trailing slash is caught: for "ui/" the
    // second part starts at 3, the length, and is empty.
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

// Equal texts get the same pointer. Strings are never removed or changed here, so the lock is
// needed for the insertion but not for reading the result.
const std::string* Assets::Intern(std::string text) {
    static std::mutex guard;
    static std::set<std::string, std::less<>> kept;  // its nodes never move
    const std::lock_guard lock(guard);
    return &*kept.insert(std::move(text)).first;
}

const std::string*& Assets::Referrer() {
    static const std::string* current = nullptr;
    return current;
}

// Only the address of `where` is kept, so the string must outlive this object. Remembering the
// previous referrer lets these nest, as long as they end in reverse order.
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
    // Tested before reading so that a folder gets its own message.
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
    // Copied before the sprite is moved from.
    const std::string name = sprite.name;
    // An existing sprite of this name is freed here, and pointers to it stop being valid.
    Sprites()[name] = std::make_unique<Sprite>(std::move(sprite));
    ++Generation();
}

const Sprite* Assets::GetSprite(const std::string& name) {
    auto& cache = Sprites();
    if (auto it = cache.find(name); it != cache.end())
        return it->second.get();
    std::unique_ptr<Sprite> sprite;
    if (IsSafeName(name)) {
        // An outline picture is preferred: it stays sharp at any zoom.
        const std::string svg = Content::File("sprites", name, ".svg");
        const std::string png = Content::File("sprites", name, ".png");
        std::string path;
        int w = 0, h = 0;
        // The presence of the .svg decides: if its size cannot be read, the sprite fails even when
        // a .png lies beside it.
        if (IsFile(svg)) {
            ContentReport report;
            if (ReadSvgSize(svg, w, h, report))
                path = svg;
            else
                Log::Error("{0}{1}", report.ToString(), NamedIn());
        } else if (IsFile(png)) {
            if (ReadPngSize(png, w, h))
                path = png;
            else
                Log::Error("Sprite is not a PNG: {0}{1}", png, NamedIn());
        } else {
            Log::Error("Sprite not found: {0}.svg or .png{1}", Content::File("sprites", name, ""), NamedIn());
        }
        if (!path.empty()) {
            sprite = std::make_unique<Sprite>();
            sprite->name = name;
            sprite->path = path;
            sprite->width = w;
            sprite->height = h;
            SpriteSidecar side;
            const std::string sidecar = Content::File("sprites", name, ".json");
            // A missing description is no error. One with problems is logged, and the sprite is
            // still built.
            if (auto text = Content::ReadText(sidecar)) {
                ContentReport report;
                FromJsonText(*text, side, report, sidecar);
                report.LogErrors();
            }
            // Zero, negative and NaN values all fail the comparison and give 100.
            sprite->pixelsPerUnit = side.pixelsPerUnit > 0 ? side.pixelsPerUnit : 100;
            sprite->pivot = side.pivot;
            sprite->frames =
                side.frames.empty() ? std::vector<Rect>{Rect{0, 0, float(w), float(h)}} : side.frames;
            sprite->border = side.border;
        }
    } else {
        Log::Error("Asset name not allowed: \"{0}\"", name);
    }
    // Taken before the move, which leaves `sprite` null; the object itself stays at the same
    // address.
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
    // The scene "main" is kept as "scenes:main", the template "main" as plain "main".
    const std::string key = folder == "templates" ? name : folder + ":" + name;
    if (auto it = cache.find(key); it != cache.end())
        return it->second.get();
    // Guards against templates that include themselves through others.
    static std::set<std::string> loading;
    // The cache is filled only after parsing, so it cannot reveal a cycle. If A includes B and B
    // asks for A, A is still in `loading` and B gets null for it.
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
        // Text that does not parse leaves `tmpl` null, with the reason in the report.
        if (!j.is_discarded())
            tmpl = Template::FromJson(j, name, file, report);
        loading.erase(key);
        report.LogErrors();
    }
    const Template* out = tmpl.get();
    cache[key] = std::move(tmpl);
    return out;
}

// Must not be given null. The entry goes under the plain name, where GetTemplate looks, and also
// replaces a null left by a failed load.
void Assets::AddTemplate(std::unique_ptr<Template> tmpl) {
    std::string name = tmpl->name();
    Templates()[name] = std::move(tmpl);
    ++Generation();
}

// Pointers from GetSprite, GetTemplate and GetScene are invalid afterwards. Interned strings and
// registered definition kinds stay.
void Assets::Clear() {
    Sprites().clear();
    Templates().clear();
    Definitions().clear();
    ++Generation();
}

std::uint64_t& Assets::Generation() {
    // Starting at 1 lets a holder use 0 for "nothing fetched yet". Loading a file does not move
    // it, since no existing pointer changes.
    static std::uint64_t generation = 1;
    return generation;
}

}  // namespace Engine
