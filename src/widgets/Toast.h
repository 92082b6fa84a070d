#pragma once
// Toast: a short message shown at the bottom of the screen for a few seconds and then faded out,
// for things the player should know but need not answer (a link that could not be opened, a
// damaged saved game kept aside). It
// sits on a hidden object with a Sprite (the pill) and a child with a TextMesh (the words);
// Show() brings it up with new words, and it hides itself again.
#include <string>

#include "platform/Component.h"

namespace vl {
class Scene;
}

class Toast : public vl::ComponentOf<Toast> {
public:
    static constexpr float kShownSeconds = 3.0f;
    static constexpr float kFadeSeconds = 0.4f;

    static constexpr float kLongShownSeconds = 7.0f;  // for what takes a moment to read

    void Show(const std::string& words, float seconds = kShownSeconds);
    // Shows the engine's report of a link it could not open, if there is one, on the scene's
    // toast (the object named "toast").
    static void TellOpenUrlFailure(vl::Scene& scene);
    // Tells the player, once, that the saved game was found damaged and kept aside, if it was.
    static void TellStoreSetAside(vl::Scene& scene);
    // The words for a damaged saved game: whether the progress could be carried over.
    static std::string SetAsideWords(bool valuesKept);
    void Update() override;
    bool Showing() const { return left_ > 0; }

private:
    void SetOpacity(float a);
    float left_ = 0;
};
