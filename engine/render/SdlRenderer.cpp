#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlCoordinates.h"

namespace Engine {

namespace {

struct SdlDelete {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
template <class T>
using SdlPtr = std::unique_ptr<T, SdlDelete>;

// Balances a successful SDL_InitSubSystem or TTF_Init; both count their users.
struct VideoUse {
    bool on = false;
    ~VideoUse() {
        if (on)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};
struct FontUse {
    bool on = false;
    ~FontUse() {
        if (on)
            TTF_Quit();
    }
};

constexpr int kMaxFontSize = 1024;  // keeps a runaway size from asking for a gigantic glyph surface

// A stretch of one line of text in one colour.
struct TextPiece {
    std::string text;
    std::size_t run = 0;  // which of the item's runs gives its colour
    int x = 0;            // from the line's left edge
};
struct TextLine {
    std::vector<TextPiece> pieces;
    int width = 0;
};

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

}  // namespace

struct SdlRenderer::State {
    // Declared first, so they end last: everything below needs them.
    VideoUse video;
    FontUse fonts;

    SdlPtr<SDL_Window> window;
    SdlPtr<SDL_Surface> surface;  // the target in memory
    SdlPtr<SDL_Renderer> renderer;
    SdlPtr<SDL_Texture> blank;  // one white pixel: plain rectangles are drawn as tinted pictures
    int width = 0;
    int height = 0;
    bool vsync = false;

    // Pictures by sprite name; a null texture means there is none to load and the placeholder is drawn.
    std::map<std::string, SdlPtr<SDL_Texture>> pictures;
    // By file, size and outline width; null: the file would not open.
    std::map<std::tuple<std::string, int, int>, SdlPtr<TTF_Font>> openFonts;
    // Rendered stretches of text (by file, size, outline width and text), kept while they are drawn every
    // frame.
    struct Label {
        SdlPtr<SDL_Texture> texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastDrawn = 0;
    };
    std::map<std::tuple<std::string, int, int, std::string>, Label> labels;
    // Where the lines and stretches of a text go in its rectangle, at the size that fits: worked out once
    // per text, font, size, box and style, and kept while the text is drawn every frame.
    struct TextLayout {
        std::vector<TextLine> lines;
        int size = 0;
        int lineSkip = 0;
        int fontHeight = 0;
        std::uint64_t lastDrawn = 0;
    };
    std::map<std::string, TextLayout> layouts;
    std::uint64_t draws = 0;
    bool drawFailed = false;
    Stats stats;

    bool Finish(std::string& error);
    // A picture's `source` rectangle (in its pixels) drawn over `target` (in SDL's screen coordinates),
    // turned about `center` (from the target's top-left corner), tinted by `color`.
    struct Quad {
        SDL_FRect source{};
        SDL_FRect target{};
        SDL_FPoint center{};
        float rotation = 0;  // degrees, counter-clockwise on screen
        bool flipX = false;
        bool flipY = false;
    };
    void Stretch(SDL_Texture* texture, const Quad& quad, Color color);
    SDL_Texture* PictureFor(const std::string& name, const Sprite& sprite);
    TTF_Font* FontFor(const std::string& file, int size, int outline = 0);
    Label* LabelFor(const std::string& file, int size, int outline, const std::string& text);
    const TextLayout* LayoutFor(const DrawItem& item, const std::string& file, Vec2 box);
    void DrawPicture(const DrawItem& item);
    void DrawSliced(SDL_Texture* texture, const DrawItem& item, Color color);
    void DrawText(const DrawItem& item);
};

bool SdlRenderer::State::Finish(std::string& error) {
    if (!renderer) {
        error = SDL_GetError();
        return false;
    }
    if (TTF_Init() != 0) {
        error = TTF_GetError();
        return false;
    }
    fonts.on = true;
    SdlPtr<SDL_Surface> white(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
    if (white) {
        SDL_FillRect(white.get(), nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
        blank.reset(SDL_CreateTextureFromSurface(renderer.get(), white.get()));
    }
    if (!blank) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetTextureBlendMode(blank.get(), SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer.get(), &info) == 0)
        vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return true;
}

void SdlRenderer::State::Stretch(SDL_Texture* texture, const Quad& quad, Color color) {
    int textureWidth = 1;
    int textureHeight = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    if (surface && quad.rotation == 0 && !quad.flipX && !quad.flipY) {
        // In memory, an upright picture is a scaled blit: the software renderer does that several times
        // faster than a textured polygon, and cuts it to the target itself.
        const SDL_FRect& t = quad.target;
        // Whole texels; a share of a one-texel picture (a plain rectangle filled to a third) is that texel.
        auto texels = [](float start, float extent, int size) {
            const int from = std::clamp(static_cast<int>(std::lround(start)), 0, std::max(size - 1, 0));
            const int to = std::clamp(static_cast<int>(std::lround(start + extent)), from + 1, size);
            return std::make_pair(from, to - from);
        };
        const auto [x0, w0] = texels(quad.source.x, quad.source.w, textureWidth);
        const auto [y0, h0] = texels(quad.source.y, quad.source.h, textureHeight);
        const SDL_Rect from{x0, y0, w0, h0};
        const int left = static_cast<int>(std::lround(t.x));
        const int top = static_cast<int>(std::lround(t.y));
        const SDL_Rect to{left, top, static_cast<int>(std::lround(t.x + t.w)) - left,
                          static_cast<int>(std::lround(t.y + t.h)) - top};
        if (quad.source.w <= 0 || quad.source.h <= 0 || to.w <= 0 || to.h <= 0 || to.x >= width ||
            to.y >= height || to.x + to.w <= 0 || to.y + to.h <= 0) {
            return;
        }
        SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
        SDL_SetTextureAlphaMod(texture, Byte(color.a));
        const int failed = SDL_RenderCopy(renderer.get(), texture, &from, &to);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        if (failed != 0 && !drawFailed) {
            drawFailed = true;  // once: the same fault would repeat every frame
            Log::Warning("The renderer could not draw: {0}", SDL_GetError());
        }
        return;
    }
    float u0 = Clamp01(quad.source.x / static_cast<float>(textureWidth));
    float u1 = Clamp01((quad.source.x + quad.source.w) / static_cast<float>(textureWidth));
    float v0 = Clamp01(quad.source.y / static_cast<float>(textureHeight));
    float v1 = Clamp01((quad.source.y + quad.source.h) / static_cast<float>(textureHeight));
    if (quad.flipX)
        std::swap(u0, u1);
    if (quad.flipY)
        std::swap(v0, v1);

    // Corners clockwise from the top-left, as SDL sees the screen.
    struct Corner {
        float x, y, u, v;
    };
    std::array<Corner, 4> corners;
    const SDL_FRect& t = quad.target;
    if (quad.rotation == 0) {
        // Cut to the screen here: SDL's software renderer would otherwise build a scratch picture as large
        // as the whole rectangle, which for a zoomed-in sprite runs into hundreds of megabytes.
        const float x0 = std::max(t.x, 0.0f);
        const float x1 = std::min(t.x + t.w, static_cast<float>(width));
        const float y0 = std::max(t.y, 0.0f);
        const float y1 = std::min(t.y + t.h, static_cast<float>(height));
        if (x0 >= x1 || y0 >= y1 || t.w <= 0 || t.h <= 0)
            return;
        // SDL refuses picture coordinates outside 0..1, even by a rounding error at a cut edge.
        auto u = [&](float x) { return Clamp01(u0 + (u1 - u0) * (x - t.x) / t.w); };
        auto v = [&](float y) { return Clamp01(v0 + (v1 - v0) * (y - t.y) / t.h); };
        corners = {Corner{x0, y0, u(x0), v(y0)}, Corner{x1, y0, u(x1), v(y0)}, Corner{x1, y1, u(x1), v(y1)},
                   Corner{x0, y1, u(x0), v(y1)}};
    } else {
        // Counter-clockwise on screen about the pivot; y runs down here, hence the signs.
        const float radians = quad.rotation * kDegToRad;
        const float c = std::cos(radians);
        const float sn = std::sin(radians);
        const float cx = t.x + quad.center.x;
        const float cy = t.y + quad.center.y;
        auto turn = [&](float x, float y, float u, float v) {
            const float dx = x - cx;
            const float dy = y - cy;
            return Corner{cx + dx * c + dy * sn, cy - dx * sn + dy * c, u, v};
        };
        corners = {turn(t.x, t.y, u0, v0), turn(t.x + t.w, t.y, u1, v0), turn(t.x + t.w, t.y + t.h, u1, v1),
                   turn(t.x, t.y + t.h, u0, v1)};
    }
    const SDL_Color tint{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    std::array<SDL_Vertex, 4> vertices{};
    for (std::size_t i = 0; i < corners.size(); ++i)
        vertices[i] = SDL_Vertex{{corners[i].x, corners[i].y}, tint, {corners[i].u, corners[i].v}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    if (SDL_RenderGeometry(renderer.get(), texture, vertices.data(), 4, kIndices, 6) != 0 && !drawFailed) {
        drawFailed = true;  // once: the same fault would repeat every frame
        Log::Warning("The renderer could not draw: {0}", SDL_GetError());
    }
}

SDL_Texture* SdlRenderer::State::PictureFor(const std::string& name, const Sprite& sprite) {
    if (auto it = pictures.find(name); it != pictures.end())
        return it->second.get();
    SdlPtr<SDL_Texture> texture;
    if (!sprite.path.empty()) {
        SdlPtr<SDL_Surface> loaded;
        if (sprite.IsVector()) {
            const auto [w, h] = SdlRenderer::RasterSize(sprite);
            if (SDL_RWops* file = SDL_RWFromFile(sprite.path.c_str(), "rb")) {
                loaded.reset(IMG_LoadSizedSVG_RW(file, w, h));
                SDL_RWclose(file);
            }
        } else {
            loaded.reset(IMG_Load(sprite.path.c_str()));
        }
        ++stats.textureLoads;
        if (loaded)
            texture.reset(SDL_CreateTextureFromSurface(renderer.get(), loaded.get()));
        if (texture) {
            SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        } else {
            Log::Warning("Sprite \"{0}\" has no picture that can be drawn ({1}): {2}", name, sprite.path,
                         IMG_GetError());
        }
    }
    return (pictures[name] = std::move(texture)).get();
}

TTF_Font* SdlRenderer::State::FontFor(const std::string& file, int size, int outline) {
    const auto key = std::make_tuple(file, size, outline);
    if (auto it = openFonts.find(key); it != openFonts.end())
        return it->second.get();
    SdlPtr<TTF_Font> font(TTF_OpenFont(file.c_str(), size));
    if (!font && std::none_of(openFonts.begin(), openFonts.end(),
                              [&](const auto& entry) { return std::get<0>(entry.first) == file; })) {
        Log::Warning("Font {0} cannot be opened, its texts are not drawn: {1}", file, TTF_GetError());
    }
    if (font && outline > 0)
        TTF_SetFontOutline(font.get(), outline);
    return (openFonts[key] = std::move(font)).get();
}

SdlRenderer::State::Label* SdlRenderer::State::LabelFor(const std::string& file, int size, int outline,
                                                        const std::string& text) {
    auto key = std::make_tuple(file, size, outline, text);
    if (auto it = labels.find(key); it != labels.end()) {
        it->second.lastDrawn = draws;
        return &it->second;
    }
    TTF_Font* font = FontFor(file, size, outline);
    if (font == nullptr)
        return nullptr;
    // Drawn white and tinted when shown, so one label serves every colour and fade.
    SdlPtr<SDL_Surface> glyphs(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}));
    ++stats.textRenders;
    if (!glyphs)
        return nullptr;
    Label label;
    label.texture.reset(SDL_CreateTextureFromSurface(renderer.get(), glyphs.get()));
    if (!label.texture)
        return nullptr;
    SDL_SetTextureBlendMode(label.texture.get(), SDL_BLENDMODE_BLEND);
    label.width = glyphs->w;
    label.height = glyphs->h;
    label.lastDrawn = draws;
    return &(labels[std::move(key)] = std::move(label));
}

namespace {

// A text's characters with the run each belongs to, cut into paragraphs at "\n".
struct Paragraph {
    std::string text;
    std::vector<std::size_t> runOf;  // per byte
};

std::vector<Paragraph> Paragraphs(const std::vector<Text::Run>& runs) {
    std::vector<Paragraph> out(1);
    for (std::size_t r = 0; r < runs.size(); ++r) {
        for (const char c : runs[r].text) {
            if (c == '\n') {
                out.emplace_back();
                continue;
            }
            out.back().text += c;
            out.back().runOf.push_back(r);
        }
    }
    return out;
}

int TextWidth(TTF_Font& font, const std::string& text) {
    int w = 0;
    int h = 0;
    if (text.empty() || TTF_SizeUTF8(&font, text.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

// The bytes [from, to) of a paragraph as one line: a piece per run, measured.
TextLine MakeLine(TTF_Font& font, const Paragraph& p, std::size_t from, std::size_t to) {
    TextLine line;
    while (from < to) {
        std::size_t end = from;
        while (end < to && p.runOf[end] == p.runOf[from]) ++end;
        std::string piece = p.text.substr(from, end - from);
        const int w = TextWidth(font, piece);
        line.pieces.push_back({std::move(piece), p.runOf[from], line.width});
        line.width += w;
        from = end;
    }
    return line;
}

// The width of bytes [from, to) as MakeLine would lay them out.
int LineWidth(TTF_Font& font, const Paragraph& p, std::size_t from, std::size_t to) {
    return MakeLine(font, p, from, to).width;
}

// Lines of every paragraph; with a width to keep to, broken at spaces (a word wider than it stands alone).
std::vector<TextLine> BreakLines(TTF_Font& font, const std::vector<Paragraph>& ps,
                                 std::optional<int> maxWidth) {
    std::vector<TextLine> lines;
    for (const Paragraph& p : ps) {
        const std::size_t n = p.text.size();
        if (!maxWidth) {
            lines.push_back(MakeLine(font, p, 0, n));
            continue;
        }
        std::size_t start = 0;
        do {
            // The farthest break (a space, or the paragraph's end) that still fits; at least one word.
            std::size_t end = p.text.find(' ', start + 1);
            if (end == std::string::npos)
                end = n;
            for (std::size_t next = end; next < n;) {
                std::size_t after = p.text.find(' ', next + 1);
                if (after == std::string::npos)
                    after = n;
                if (LineWidth(font, p, start, after) > *maxWidth)
                    break;
                end = next = after;
            }
            std::size_t shown = end;
            while (shown > start && p.text[shown - 1] == ' ') --shown;  // trailing spaces take no room
            lines.push_back(MakeLine(font, p, start, shown));
            start = end;
            while (start < n && p.text[start] == ' ') ++start;
        } while (start < n);
    }
    return lines;
}

}  // namespace

void SdlRenderer::State::DrawPicture(const DrawItem& item) {
    SDL_Texture* texture = blank.get();
    Color color = item.color;
    bool picture = false;
    if (!item.spriteName.empty()) {
        if (SDL_Texture* loaded = item.sprite ? PictureFor(item.spriteName, *item.sprite) : nullptr) {
            texture = loaded;
            picture = true;
        } else {
            const Color p = PlaceholderColor(item.spriteName);
            color = {p.r * color.r, p.g * color.g, p.b * color.b, color.a};
        }
    }
    if (picture && item.imageType == Image::Type::Sliced && !item.border.empty()) {
        DrawSliced(texture, item, color);
        return;
    }
    int textureWidth = 1;
    int textureHeight = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);

    Rect rect = item.rect;
    if (item.preserveAspect && item.sprite != nullptr && item.sprite->width > 0 && item.sprite->height > 0 &&
        rect.width > 0 && rect.height > 0) {
        // As large as fits, placed by the pivot within the room left over.
        const float aspect = static_cast<float>(item.sprite->width) / static_cast<float>(item.sprite->height);
        const float w = std::min(rect.width, rect.height * aspect);
        const float h = std::min(rect.height, rect.width / aspect);
        rect = {rect.x + (rect.width - w) * item.pivot.x, rect.y + (rect.height - h) * item.pivot.y, w, h};
    }
    // A fill shows the left share of the picture at its own size, not the whole picture squeezed.
    const float fill = Clamp01(item.fillAmount);
    Quad quad;
    quad.source = {0, 0, static_cast<float>(textureWidth) * fill, static_cast<float>(textureHeight)};
    quad.target = {rect.x, SdlTop(rect, static_cast<float>(height)), rect.width * fill, rect.height};
    quad.center = {item.pivot.x * rect.width, (1 - item.pivot.y) * rect.height};
    quad.rotation = item.rotation;
    quad.flipX = item.flipX;
    quad.flipY = item.flipY;
    Stretch(texture, quad, color);
}

void SdlRenderer::State::DrawSliced(SDL_Texture* texture, const DrawItem& item, Color color) {
    int textureWidth = 1;
    int textureHeight = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    const Sprite& sprite = *item.sprite;
    // The border is in sprite pixels; an outline picture may be rasterized finer than that.
    const float perX =
        sprite.width > 0 ? static_cast<float>(textureWidth) / static_cast<float>(sprite.width) : 1;
    const float perY =
        sprite.height > 0 ? static_cast<float>(textureHeight) / static_cast<float>(sprite.height) : 1;
    // A filled bar keeps its rounded ends: the slices are laid over the shortened rectangle.
    const float w = item.rect.width * Clamp01(item.fillAmount);
    const float h = item.rect.height;
    if (w <= 0 || h <= 0)
        return;
    // Corners that would overlap in a small rectangle shrink together, keeping their proportions.
    auto fit = [](float a, float b, float room) {
        const float total = a + b;
        return total > room && total > 0 ? room / total : 1.0f;
    };
    const SpriteBorder& b = item.border;
    const float kx = fit(b.left, b.right, w);
    const float ky = fit(b.top, b.bottom, h);
    const float top = SdlTop(item.rect, static_cast<float>(height));
    const float xs[4] = {item.rect.x, item.rect.x + b.left * kx, item.rect.x + w - b.right * kx,
                         item.rect.x + w};
    const float ys[4] = {top, top + b.top * ky, top + h - b.bottom * ky, top + h};
    const SpriteBorder& s = sprite.border;
    const float tw = static_cast<float>(textureWidth);
    const float th = static_cast<float>(textureHeight);
    const float us[4] = {0, std::min(s.left * perX, tw), std::max(tw - s.right * perX, 0.0f), tw};
    const float vs[4] = {0, std::min(s.top * perY, th), std::max(th - s.bottom * perY, 0.0f), th};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Quad quad;
            quad.source = {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]};
            quad.target = {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            if (quad.source.w > 0 && quad.source.h > 0)
                Stretch(texture, quad, color);
        }
    }
}

const SdlRenderer::State::TextLayout* SdlRenderer::State::LayoutFor(const DrawItem& item,
                                                                    const std::string& file, Vec2 box) {
    const int largest = std::clamp(static_cast<int>(std::lround(item.fontSize)), 1, kMaxFontSize);
    const int smallest = std::clamp(static_cast<int>(std::lround(item.minFontSize)), 1, largest);
    const int boxWidth = std::max(0, static_cast<int>(std::floor(box.x)));
    const int boxHeight = std::max(0, static_cast<int>(std::floor(box.y)));
    std::string key = file;
    for (const int number : {largest, smallest, boxWidth, boxHeight, int(item.wrap), int(item.bestFit)})
        key += '\x1f' + std::to_string(number);
    for (const Text::Run& run : item.runs) key += '\x1e' + run.text;
    if (auto it = layouts.find(key); it != layouts.end()) {
        it->second.lastDrawn = draws;
        return &it->second;
    }
    ++stats.textLayouts;
    const std::vector<Paragraph> paragraphs = Paragraphs(item.runs);
    auto layoutAt = [&](int size, TextLayout& out) {
        TTF_Font* font = FontFor(file, size);
        if (font == nullptr)
            return false;
        out.size = size;
        out.lineSkip = TTF_FontLineSkip(font);
        out.fontHeight = TTF_FontHeight(font);
        out.lines = BreakLines(*font, paragraphs, item.wrap ? std::optional<int>(boxWidth) : std::nullopt);
        const int widest =
            std::max_element(out.lines.begin(), out.lines.end(), [](const auto& l, const auto& r) {
                return l.width < r.width;
            })->width;
        const int tall = out.fontHeight + out.lineSkip * static_cast<int>(out.lines.size() - 1);
        return widest <= boxWidth && tall <= boxHeight;
    };
    TextLayout layout;
    if (!layoutAt(largest, layout) && item.bestFit && smallest < largest) {
        // The largest size that fits: smaller sizes never take more room, so halve the range.
        int fits = smallest;
        int low = smallest;
        int high = largest - 1;
        while (low <= high) {
            const int middle = (low + high) / 2;
            TextLayout probe;
            if (layoutAt(middle, probe)) {
                fits = middle;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        layoutAt(fits, layout);
    }
    if (layout.size == 0)
        return nullptr;
    layout.lastDrawn = draws;
    return &(layouts[std::move(key)] = std::move(layout));
}

void SdlRenderer::State::DrawText(const DrawItem& item) {
    const std::string file = FontFile(item.font);
    // Room kept free inside the rectangle for the outline around the glyphs and the shadow's offset.
    const int outline =
        item.outlineColor.a > 0 ? std::clamp(static_cast<int>(std::lround(item.outlineWidth)), 0, 64) : 0;
    const bool shadow = item.shadowColor.a > 0 && (item.shadowOffset.x != 0 || item.shadowOffset.y != 0);
    const int dx = shadow ? static_cast<int>(std::lround(item.shadowOffset.x)) : 0;
    const int dy = shadow ? static_cast<int>(std::lround(item.shadowOffset.y)) : 0;  // up
    const float left = static_cast<float>(outline + std::max(0, -dx));
    const float right = static_cast<float>(outline + std::max(0, dx));
    const float over = static_cast<float>(outline + std::max(0, dy));
    const float under = static_cast<float>(outline + std::max(0, -dy));
    const TextLayout* layout =
        LayoutFor(item, file, {item.rect.width - left - right, item.rect.height - over - under});
    if (layout == nullptr)
        return;

    const Vec2 align = Text::AlignmentFractions(item.alignment);
    const float roomY = item.rect.height - over - under;
    const float roomX = item.rect.width - left - right;
    const float blockHeight = static_cast<float>(
        layout->fontHeight + layout->lineSkip * static_cast<int>(layout->lines.size() - 1));
    const float blockTop = std::round(SdlTop(item.rect, static_cast<float>(height)) + over +
                                      (roomY - blockHeight) * (1 - align.y));

    // Back to front: the shadow, the outline around the glyphs, the glyphs.
    auto pass = [&](int glyphOutline, int offsetX, int offsetY, const Color* tint) {
        float top = blockTop + static_cast<float>(offsetY - glyphOutline);
        for (const TextLine& line : layout->lines) {
            const float x0 =
                std::round(item.rect.x + left + (roomX - static_cast<float>(line.width)) * align.x);
            for (const TextPiece& piece : line.pieces) {
                Label* label = LabelFor(file, layout->size, glyphOutline, piece.text);
                if (label == nullptr)
                    continue;
                const float w = static_cast<float>(label->width);
                const float h = static_cast<float>(label->height);
                Quad quad;
                quad.source = {0, 0, w, h};
                quad.target = {x0 + static_cast<float>(piece.x + offsetX - glyphOutline), top, w, h};
                Stretch(label->texture.get(), quad, tint != nullptr ? *tint : item.runs[piece.run].color);
            }
            top += static_cast<float>(layout->lineSkip);
        }
    };
    if (shadow)
        pass(outline, dx, -dy, &item.shadowColor);
    if (outline > 0)
        pass(outline, 0, 0, &item.outlineColor);
    pass(0, 0, 0, nullptr);
}

SdlRenderer::SdlRenderer(std::unique_ptr<State> state) : state_(std::move(state)) {}

SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::CreateWindowed(const std::string& title, int windowWidth,
                                                         int windowHeight, int logicalWidth,
                                                         int logicalHeight, std::string& error) {
    auto state = std::make_unique<State>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    state->video.on = true;
    // Without a display SDL settles for a stand-in driver that shows nothing; only take one when asked to.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
        (asked == nullptr || driver != asked)) {
        error = "no display: SDL found only its \"" + driver + "\" video driver";
        return nullptr;
    }
    // Keep the window's shape, smaller when the display is.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const double fit = std::min({1.0, 0.9 * usable.w / windowWidth, 0.9 * usable.h / windowHeight});
        windowWidth = std::max(1, static_cast<int>(windowWidth * fit));
        windowHeight = std::max(1, static_cast<int>(windowHeight * fit));
    }
    state->window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         windowWidth, windowHeight,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!state->window) {
        error = SDL_GetError();
        return nullptr;
    }
    // The logical screen is scaled down to the window: smooth that rather than dropping pixels.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    state->renderer.reset(
        SDL_CreateRenderer(state->window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!state->renderer)
        state->renderer.reset(SDL_CreateRenderer(state->window.get(), -1, 0));
    if (!state->Finish(error))
        return nullptr;
    state->width = std::max(1, logicalWidth);
    state->height = std::max(1, logicalHeight);
    SDL_RenderSetLogicalSize(state->renderer.get(), state->width, state->height);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(state)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height, std::string& error) {
    // The software renderer draws into a plain surface, so no video driver (and no display) is involved.
    auto state = std::make_unique<State>();
    state->width = std::max(1, width);
    state->height = std::max(1, height);
    state->surface.reset(
        SDL_CreateRGBSurfaceWithFormat(0, state->width, state->height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!state->surface) {
        error = SDL_GetError();
        return nullptr;
    }
    state->renderer.reset(SDL_CreateSoftwareRenderer(state->surface.get()));
    if (!state->Finish(error))
        return nullptr;
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(state)));
}

void SdlRenderer::Draw(World& world) {
    State& s = *state_;
    ++s.draws;
    SDL_Renderer* r = s.renderer.get();
    // The world's screen covers the whole target even when someone resized it.
    const Screen& screen = Screen::Of(world);
    if (screen.width() != s.width || screen.height() != s.height) {
        s.width = screen.width();
        s.height = screen.height();
        SDL_RenderSetLogicalSize(r, s.width, s.height);
    }

    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, Byte(background.r), Byte(background.g), Byte(background.b), Byte(background.a));
    SDL_RenderClear(r);
    const DrawList list = DrawList::Collect(world);
    std::optional<Rect> clipped;
    SDL_RenderSetClipRect(r, nullptr);
    for (const DrawItem& item : list.items) {
        if (item.clip != clipped) {
            // SDL's rows run down from the top; the clip takes every pixel the rectangle touches.
            clipped = item.clip;
            if (clipped) {
                const Rect& c = *clipped;
                const int left = static_cast<int>(std::floor(c.x));
                const int top = static_cast<int>(std::floor(SdlTop(c, static_cast<float>(s.height))));
                const SDL_Rect box{
                    left, top, static_cast<int>(std::ceil(c.x + c.width)) - left,
                    static_cast<int>(std::ceil(SdlTop(c, static_cast<float>(s.height)) + c.height)) - top};
                SDL_RenderSetClipRect(r, &box);
            } else {
                SDL_RenderSetClipRect(r, nullptr);
            }
        }
        if (item.kind == DrawItem::Kind::Text)
            s.DrawText(item);
        else
            s.DrawPicture(item);
    }
    SDL_RenderSetClipRect(r, nullptr);
    ++s.stats.frames;
    s.stats.lastFrameItems = list.items.size();
    s.stats.itemsDrawn += list.items.size();
    // The picture in memory is read directly, so nothing may wait in SDL's command queue.
    SDL_RenderFlush(r);
    // Texts that were not drawn this frame (a counter that moved on) are let go.
    std::erase_if(s.labels, [&](const auto& entry) { return entry.second.lastDrawn != s.draws; });
    std::erase_if(s.layouts, [&](const auto& entry) { return entry.second.lastDrawn != s.draws; });
}

void SdlRenderer::Present() {
    if (state_->window)
        SDL_RenderPresent(state_->renderer.get());
}

bool SdlRenderer::SavePng(const std::string& path, std::string& error) const {
    const State& s = *state_;
    SDL_Surface* picture = s.surface.get();
    SdlPtr<SDL_Surface> copy;
    if (picture == nullptr) {
        // The whole window in its own pixels. SDL reads only the drawn screen inside any bars and places it
        // within the rectangle asked for, so a buffer of the window's size always holds what it writes.
        int w = 0;
        int h = 0;
        if (SDL_GetRendererOutputSize(s.renderer.get(), &w, &h) != 0 || w <= 0 || h <= 0) {
            error = SDL_GetError();
            return false;
        }
        copy.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        const SDL_Rect all{0, 0, w, h};
        if (!copy || SDL_RenderReadPixels(s.renderer.get(), &all, SDL_PIXELFORMAT_RGBA32, copy->pixels,
                                          copy->pitch) != 0) {
            error = SDL_GetError();
            return false;
        }
        picture = copy.get();
    }
    if (IMG_SavePNG(picture, path.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

std::optional<SdlRenderer::Pixel> SdlRenderer::ReadPixel(int column, int row) const {
    const State& s = *state_;
    Pixel p;
    if (SDL_Surface* surface = s.surface.get()) {
        if (column < 0 || row < 0 || column >= surface->w || row >= surface->h)
            return std::nullopt;
        std::uint32_t value = 0;
        const auto* bytes =
            static_cast<const std::uint8_t*>(surface->pixels) + row * surface->pitch + column * 4;
        std::memcpy(&value, bytes, sizeof value);
        SDL_GetRGBA(value, surface->format, &p.r, &p.g, &p.b, &p.a);
        return p;
    }
    std::uint8_t rgba[4] = {};
    const SDL_Rect one{column, row, 1, 1};
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(s.renderer.get(), &w, &h) != 0 || column < 0 || row < 0 || column >= w ||
        row >= h || SDL_RenderReadPixels(s.renderer.get(), &one, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0) {
        return std::nullopt;
    }
    return Pixel{rgba[0], rgba[1], rgba[2], rgba[3]};
}

const SdlRenderer::Stats& SdlRenderer::stats() const {
    return state_->stats;
}

std::pair<int, int> SdlRenderer::RasterSize(const Sprite& sprite) {
    const float longest = static_cast<float>(std::max({sprite.width, sprite.height, 1}));
    const float scale = std::min(kVectorScale, static_cast<float>(kMaxTextureSide) / longest);
    auto side = [&](int nominal) {
        return std::clamp(static_cast<int>(std::lround(nominal * scale)), 1, kMaxTextureSide);
    };
    return {side(sprite.width), side(sprite.height)};
}

int SdlRenderer::width() const {
    return state_->width;
}

int SdlRenderer::height() const {
    return state_->height;
}

SDL_Window* SdlRenderer::window() const {
    return state_->window.get();
}

bool SdlRenderer::vsync() const {
    return state_->vsync;
}

double SdlRenderer::refreshInterval() const {
    SDL_DisplayMode mode{};
    if (state_->window) {
        const int display = SDL_GetWindowDisplayIndex(state_->window.get());
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
            return 1.0 / mode.refresh_rate;
    }
    return 1.0 / 60.0;
}

Color SdlRenderer::PlaceholderColor(std::string_view spriteName) {
    // FNV-1a picks a hue; saturation and value stay mild so texts on top remain readable.
    std::uint32_t hash = 2166136261u;
    for (const char c : spriteName) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    const float hue = static_cast<float>(hash % 360u) / 60.0f;
    const float value = 0.85f;
    const float chroma = value * 0.5f;
    const float x = chroma * (1 - std::fabs(std::fmod(hue, 2.0f) - 1));
    const float m = value - chroma;
    const int sector = static_cast<int>(hue);
    const float rgb[6][3] = {{chroma, x, 0}, {x, chroma, 0}, {0, chroma, x},
                             {0, x, chroma}, {x, 0, chroma}, {chroma, 0, x}};
    const float* c = rgb[std::clamp(sector, 0, 5)];
    return {c[0] + m, c[1] + m, c[2] + m, 1};
}

std::string SdlRenderer::FontFile(std::string_view fontName) {
    static constexpr const char* kFolder = "/usr/share/fonts/truetype/dejavu/";
    static constexpr std::pair<std::string_view, const char*> kFaces[] = {
        {"body", "DejaVuSans.ttf"},
        {"title", "DejaVuSans-Bold.ttf"},
        {"amount", "DejaVuSans-Bold.ttf"},
        {"button", "DejaVuSans-Bold.ttf"},
        {"bold", "DejaVuSans-Bold.ttf"},
        {"italic", "DejaVuSans-Oblique.ttf"},
        {"condensed", "DejaVuSansCondensed.ttf"},
        {"mono", "DejaVuSansMono.ttf"},
        {"serif", "DejaVuSerif.ttf"},
        {"light", "DejaVuSans-ExtraLight.ttf"},
    };
    for (const auto& [name, file] : kFaces) {
        if (name == fontName)
            return std::string(kFolder) + file;
    }
    return std::string(kFolder) + "DejaVuSans.ttf";
}

}  // namespace Engine
