#pragma once
// TitleCredits: the credits of the title scene, written under the logo. Raised, they take the
// title screen's place (the browser and the coin display make way) and the logo carries them up
// at a slow, steady pace to creditsEndY, where they stop; dismissed, the climb stops and the coin
// display comes back. A scene laid out anew over the credits goes on climbing from where the old
// one was, at the same pace. It moves only the scene's objects it is lent (TitleSceneObjects) and
// the tween on the scene it is attached to at the scene's start; the control mode, and the screen
// shown after the credits, are the controller's. It never calls the controller.
namespace vl {
class GameObject;
class Scene;
}  // namespace vl
struct TitleSceneObjects;

class TitleCredits {
public:
    // The logo's height when the credits have scrolled to their end, and how long that takes.
    static constexpr float creditsEndY = 6.35f;
    static constexpr float creditsScrollSeconds = 60.0f;
    // The logo's height on the title screen, where the climb starts.
    static constexpr float logoRestY = 0.57f;

    explicit TitleCredits(const TitleSceneObjects& objects) : objects(objects) {}
    void Attach(vl::Scene& scene) { scene_ = &scene; }

    // Shows the credits in place of the title screen and the browser (`browserObject`, moved off
    // screen) and starts their climb after a second's pause.
    void Raise(vl::GameObject* browserObject);
    // Stops the climb and brings back the coin display.
    void Dismiss();
    // The credits are raised on a scene laid out anew: the logo stands where it stood in `before`
    // and climbs the rest of the way at the same pace, without the first pause again.
    void CarryOver(const TitleCredits& before);

private:
    const TitleSceneObjects& objects;
    vl::Scene* scene_ = nullptr;
};
