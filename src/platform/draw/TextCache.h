#pragma once
// Fonts and rendered text for one SDL_Renderer. Text is laid out into lines (wrapped at a width,
// breaking at spaces and at '\n'), each line rendered once with SDL2_ttf in white at a whole pixel
// size and kept as a texture; callers tint it per vertex. Blocks are cached by text, pixel size,
// weight and wrap width, and entries not used for a while are evicted. The shipped face is
// rounded and friendly but covers only Latin text; a text with a character it lacks is drawn
// with the wider fallback face instead. A missing font is logged once and text is then skipped,
// so a broken install still shows the rest of the frame.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace vl {

class TextCache {
public:
    struct Line {
        SDL_Texture* tex = nullptr;  // null for an empty line
        int w = 0, h = 0;            // texture size in pixels of the font size
    };
    struct Block {
        std::vector<Line> lines;
        int fontPx = 0;     // the pixel size the lines were rendered at
        int lineH = 0;      // the font's line height at that size
        int maxW = 0;       // widest line
    };

    TextCache(SDL_Renderer* renderer, std::string fontDir);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The block for `text` with lines of about `linePx` pixels, wrapped at `wrapPx` (0: only at
    // '\n'). Null when no font could be opened or the text is empty.
    const Block* Get(const std::string& text, float linePx, bool bold, float wrapPx);
    // Ends a frame: evicts blocks unused for many frames.
    void EndFrame();
    size_t Size() const { return blocks_.size(); }

    // File name of a shipped face inside the font directory: face 0 the game's own, face 1 the
    // fallback with wide character coverage.
    static const char* FaceFile(int face, bool bold);

private:
    TTF_Font* Font(int px, bool bold, int face);
    bool Covers(TTF_Font* f, const std::string& text) const;
    std::vector<std::string> Wrap(TTF_Font* f, const std::string& text, int wrapPx) const;
    int Quantised(float linePx);
    // A block's key: text, pixel size, weight, wrap. Looked up by a view of the text, so finding a
    // block every frame copies no string.
    struct KeyView {
        std::string_view text;
        int px = 0;
        bool bold = false;
        int wrap = 0;
    };
    struct Key {
        std::string text;
        int px = 0;
        bool bold = false;
        int wrap = 0;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const;
        size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.px, k.bold, k.wrap}); }
    };
    struct KeyEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.px == b.px && a.bold == b.bold && a.wrap == b.wrap && std::string_view(a.text) == std::string_view(b.text);
        }
    };
    struct Entry {
        Block block;
        long long lastUsed = 0;
    };
    SDL_Renderer* r_;
    std::string dir_;
    struct OpenFont {
        TTF_Font* font = nullptr;
        long long lastUsed = 0;
    };
    std::map<std::tuple<int, bool, int>, OpenFont> fonts_;  // by pixel size, weight, face
    std::unordered_map<Key, Entry, KeyHash, KeyEqual> blocks_;
    std::unordered_map<float, int> quantised_;  // pixel sizes asked for and the sizes they round to
    float heightRatio_[2][2] = {{0, 0}, {0, 0}};  // line height per point, by face and weight
    bool failed_[2][2] = {{false, false}, {false, false}};
    long long frame_ = 0;
};

}  // namespace vl
