#pragma once
// ResultSharing: the victory dialog's sharing of a solved puzzle's result. It writes the text a
// player shares (the puzzle's day or pack and title, the stars, the time, the streak, and for a
// player's own puzzle its link, never anything of the quotation), hands it to the engine to share
// and shows for a moment what became of it ("Copied to the clipboard" and the like). It reads the
// catalogue and the progress it is made with; the solved puzzle's result comes with each call.
#include <string>

namespace vl {
class GameObject;
class Scene;
}  // namespace vl

struct CatalogueState;
struct ProgressState;

class ResultSharing {
public:
    ResultSharing(const CatalogueState& catalogue, const ProgressState& progress) : catalogue_(catalogue), progress_(progress) {}

    // Set by the scene's authoring code: the victory dialog's note under the share button.
    vl::GameObject* noteText = nullptr;

    // What a solved puzzle's shared result tells.
    struct Solved {
        int puzzleNum = -1;
        std::string title;
        int stars = 0;
        float seconds = 0;
    };
    static constexpr float noteSeconds = 2.5f;

    std::string Text(const vl::Scene& scene, const Solved& solved) const;
    // Shares the text and notes the outcome.
    void Share(vl::Scene& scene, const Solved& solved);
    void ShowNote(vl::Scene& scene, const std::string& note);

private:
    const CatalogueState& catalogue_;
    const ProgressState& progress_;
    int noteRoutine_ = 0;
};
