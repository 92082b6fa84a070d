/*
 * Turns a string, a line height and a wrap width into white line textures, and keeps them for
 * later frames. Get rounds the height to a pixel size and looks the block up; on a miss it picks a
 * font, breaks the text into lines and renders each one. Fonts and blocks are stamped with frame_,
 * which only EndFrame advances, so eviction depends on EndFrame being called once per frame. A
 * block returned by Get stays valid until EndFrame evicts it or the cache is destroyed.
 */
#include "platform/draw/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "core/Text.h"

namespace vl {

namespace {

constexpr long long kEvictAfterFrames = 90;
constexpr size_t kMaxBlocks = 800;
constexpr size_t kMaxFonts = 24;

// Sizes above this are rounded to steps of about 5%, so a text that grows in an animation reuses
// a few renderings instead of rasterising a new one every frame.
int QuantisePx(float px) {
    // Small sizes keep whole-pixel steps, since 5% of them is less than a pixel; nothing goes
    // below 4.
    if (px <= 18) return std::max(4, static_cast<int>(std::lround(px)));
    // The nearest power of 1.05 above 18: 30 px gives 10.47, so step 10, and 18 * 1.05^10 = 29.3
    // becomes 29.
    float step = std::round(std::log(px / 18.0f) / std::log(1.05f));
    return static_cast<int>(std::lround(18.0f * std::pow(1.05f, step)));
}

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log(std::string("Text is off: SDL2_ttf did not start: ") + TTF_GetError());
        return false;
    }
    return true;
}

}  // namespace

const char* TextCache::FaceFile(int face, bool bold) {
    if (face == 0) return bold ? "Quicksand-Bold.ttf" : "Quicksand-Medium.ttf";
    return bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

// Stored keys are hashed through this same function, so a Key and a KeyView that compare equal
// hash alike, as lookup by view requires.
size_t TextCache::KeyHash::operator()(const KeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    h ^= (static_cast<size_t>(k.px) * 0x9E3779B97F4A7C15ull) ^ (static_cast<size_t>(k.wrap) << 20) ^ (k.bold ? 0x5bd1e995u : 0u);
    return h;
}

int TextCache::Quantised(float linePx) {
    if (auto it = quantised_.find(linePx); it != quantised_.end()) return it->second;
    // A text that is scaled smoothly can ask for a new float each frame. Dropping the memo costs
    // only the recomputation.
    if (quantised_.size() > 4096) quantised_.clear();
    return quantised_[linePx] = QuantisePx(linePx);
}

TextCache::TextCache(SDL_Renderer* renderer, std::string fontDir) : r_(renderer), dir_(std::move(fontDir)) {}

// The textures belong to the renderer, so the cache has to be destroyed before it.
TextCache::~TextCache() {
    for (auto& [k, e] : blocks_)
        for (auto& l : e.block.lines)
            if (l.tex) SDL_DestroyTexture(l.tex);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f.font);
}

TTF_Font* TextCache::Font(int px, bool bold, int face) {
    auto key = std::make_tuple(px, bold, face);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.font;
    }
    int b = bold ? 1 : 0;
    // A face and weight that failed to open is not tried again at any size, so the log gets one
    // line, not one per frame. SDL2_ttf failing to start is not remembered here and is tried
    // again.
    if (failed_[face][b] || !EnsureTtf()) return nullptr;
    std::string path = dir_ + "/" + FaceFile(face, bold);
    if (heightRatio_[face][b] == 0) {
        // The point size that gives a line of the wanted height differs per face: measure once.
        TTF_Font* probe = TTF_OpenFont(path.c_str(), 100);
        if (!probe) {
            failed_[face][b] = true;
            Log("Cannot open font " + path + ": " + TTF_GetError());
            return nullptr;
        }
        heightRatio_[face][b] = static_cast<float>(TTF_FontHeight(probe)) / 100.0f;
        TTF_CloseFont(probe);
    }
    // Makes room by closing the font that was asked for longest ago. Blocks hold finished textures
    // and not the font, so they outlive it.
    if (fonts_.size() >= kMaxFonts) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                       [](const auto& x, const auto& y) { return x.second.lastUsed < y.second.lastUsed; });
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    // If the probe measured 125 pixels at 100 points, the ratio is 1.25 and a 40 px line needs 32
    // points.
    int pt = std::max(1, static_cast<int>(std::lround(static_cast<float>(px) / heightRatio_[face][b])));
    TTF_Font* f = TTF_OpenFont(path.c_str(), pt);
    if (!f) {
        failed_[face][b] = true;
        Log("Cannot open font " + path + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[key] = {f, frame_};
    return f;
}

bool TextCache::Covers(TTF_Font* f, const std::string& text) const {
    // Plain ASCII is always there; only decode when something else appears.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return true;
    std::u16string units = Utf8ToU16(text);
    for (size_t i = 0; i < units.size();) {
        const char32_t cp = NextCodePoint(units, i);
        // Control characters and U+FFFD do not count as missing, so they alone do not switch the
        // text to the fallback face.
        if (cp >= 0x20 && cp != 0xFFFD && !TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) return false;
    }
    return true;
}

// Fills each line greedily: a word is added while the measured candidate fits. A word wider than
// wrapPx is not split but gets a line of its own that runs over. Empty paragraphs still yield an
// empty line, so blank lines and a final '\n' keep their height.
std::vector<std::string> TextCache::Wrap(TTF_Font* f, const std::string& text, int wrapPx) const {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (wrapPx <= 0) {
            out.push_back(para);
        } else {
            std::string line;
            size_t i = 0;
            bool any = false;
            while (i <= para.size()) {
                size_t sp = para.find(' ', i);
                std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                // Spaces at the start of a line vanish here, because an empty line is replaced by
                // the word instead of being joined to it.
                std::string candidate = line.empty() ? word : line + " " + word;
                int w = 0, h = 0;
                TTF_SizeUTF8(f, candidate.c_str(), &w, &h);
                if (w > wrapPx && !line.empty()) {
                    out.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                any = true;
                if (sp == std::string::npos) break;
                i = sp + 1;
            }
            if (any) out.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

const TextCache::Block* TextCache::Get(const std::string& text, float linePx, bool bold, float wrapPx) {
    // The negated comparison also turns away NaN, which would otherwise reach the size memo as a
    // key that never matches itself.
    if (text.empty() || !(linePx >= 1.0f) || linePx > 4000) return nullptr;
    // With linePx 30 the text is rendered at 29, so a wrap of 300 becomes 290. The sizes in the
    // block are in these rendered pixels, not in the caller's.
    int px = Quantised(linePx);
    // Wrapping is decided at the rendered size so the break points match what is drawn.
    int wrap = wrapPx > 0 ? std::max(1, static_cast<int>(std::lround(wrapPx * static_cast<float>(px) / linePx))) : 0;
    const KeyView key{text, px, bold, wrap};
    if (auto it = blocks_.find(key); it != blocks_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.block;
    }
    TTF_Font* f = Font(px, bold, 0);
    // The fallback face replaces the first when that one is missing or lacks a character. If the
    // fallback cannot be opened, the first face is used despite its gaps.
    if (!f || !Covers(f, text)) {
        if (TTF_Font* fallback = Font(px, bold, 1)) f = fallback;
    }
    if (!f) return nullptr;
    Block b;
    b.fontPx = px;
    b.lineH = TTF_FontHeight(f);
    for (const std::string& s : Wrap(f, text, wrap)) {
        Line line;
        if (!s.empty()) {
            SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
            if (surf) {
                line.tex = SDL_CreateTextureFromSurface(r_, surf);
                line.w = surf->w;
                line.h = surf->h;
                SDL_FreeSurface(surf);
                if (line.tex) {
                    SDL_SetTextureBlendMode(line.tex, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(line.tex, SDL_ScaleModeLinear);
                }
            } else {
                Log(std::string("Text could not be drawn: ") + TTF_GetError());
            }
        }
        // An empty line, or one that failed to render, has no texture but still takes up a full
        // line of height.
        if (line.h == 0) line.h = b.lineH;
        b.maxW = std::max(b.maxW, line.w);
        b.lines.push_back(line);
    }
    // Only here is the text copied into an owning key; the lookup above worked on a view. The map
    // does not move its elements when it grows, so the pointer returned below survives later
    // insertions.
    auto& e = blocks_[Key{text, px, bold, wrap}];
    e.block = std::move(b);
    e.lastUsed = frame_;
    return &e.block;
}

void TextCache::EndFrame() {
    ++frame_;
    // Decided once before the loop: when over the limit, every block not used in the frame just
    // ended goes, not just the surplus. Blocks used in that frame have an idle count of 1 and
    // stay, even if they alone exceed the limit.
    bool over = blocks_.size() > kMaxBlocks;
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        long long idle = frame_ - it->second.lastUsed;
        if (idle > kEvictAfterFrames || (over && idle > 1)) {
            for (auto& l : it->second.block.lines)
                if (l.tex) SDL_DestroyTexture(l.tex);
            it = blocks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace vl
