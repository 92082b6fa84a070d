#pragma once
// PuzzleEffects: what the puzzle scene plays over its board, none of it game state: the sounds on
// the scene's channels, the haptic cues, the flyers that carry a letter along an arc to its cell,
// the poppers that pop a letter into view on a cell a power-up filled (both destroy themselves),
// and the lifted copy of the letter a drag carries, which lives as long as the scene. It reads the
// player's sound and vibration settings from the progress it is made with; Bind gives it the
// scene, the object carrying the sound channels and the tile template once the scene is built.
// It calls nothing of the controller's: where a letter lands and at what size comes with each call.
#include <string>
#include <vector>

#include "platform/Math.h"

namespace vl {
class AudioSource;
class GameObject;
class Scene;
}  // namespace vl

struct ProgressState;

class PuzzleEffects {
public:
    explicit PuzzleEffects(const ProgressState& progress) : progress_(progress) {}

    // The scene built: its channels (the AudioSources on `channels`) and the template effects copy.
    void Bind(vl::Scene& scene, vl::GameObject* channels, vl::GameObject* tileTemplate);

    // Sound clip names (registered with vl::Audio by the scene's authoring code).
    std::string whooshSound = "whoosh";
    std::string errorSound = "error";
    std::string hintSound = "hint";
    std::string autoCompleteSound = "autoComplete";
    std::string inspectorSound = "inspector";
    std::string coinSound = "coin";
    std::string coinCountSound = "coinCount";
    std::string applauseSound = "applause";
    std::string impactSound = "impact";

    // On the first channel not playing; none when every channel plays or the sound is off.
    void PlaySound(const std::string& sound);
    const std::vector<vl::AudioSource*>& Channels() const { return channels_; }

    // Haptic cues: a letter landed, a drop or tap refused (on and off times in milliseconds).
    enum class Haptic { Landed, Refused };
    inline static const std::vector<int> kLandedBuzz{15};
    inline static const std::vector<int> kRefusedBuzz{40, 60, 40};
    void Buzz(Haptic cue);

    // The size of a letter's tiles where it lands (x and y scale); zero keeps the template's.
    struct TileSize {
        float x = 0, y = 0;
    };
    static constexpr float flyerDepth = -3.0f;
    void SpawnFlyer(vl::Vec3 startPos, vl::Vec3 endPos, char16_t letterOnFlyer, TileSize size);
    void SpawnPopper(vl::Vec3 popperPos, char16_t letterOnPopper, float delay, const std::string& soundToUse,
                     TileSize size);
    void SelfDestructNow(vl::GameObject* targetObject);
    void SelfDestructWithDelay(vl::GameObject* targetObject, float delay);

    // The lifted copy of a dragged letter, as large as `source` (the letter's own tile) and a
    // little larger for being lifted, at `at`; hidden at rest.
    static constexpr float liftedTileScale = 1.3f;
    static constexpr float liftedTileDepth = -2.5f;
    void ShowDraggedTile(char16_t letter, const vl::GameObject* source, vl::Vec3 at);
    void HideDraggedTile();
    vl::GameObject* DraggedTile() const { return draggedTile_; }

private:
    const ProgressState& progress_;
    vl::Scene* scene_ = nullptr;
    vl::GameObject* tileTemplate_ = nullptr;
    std::vector<vl::AudioSource*> channels_;
    vl::GameObject* draggedTile_ = nullptr;
};
