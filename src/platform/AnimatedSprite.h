#pragma once
// A sprite whose look is one of several named, numbered clips (an "Up" and a "Down" face, a stack
// of one to five tiles, star counts "0" to "3"). Playing a clip switches the look at once; clips
// are still pictures. Tinted by `color` like Sprite.
#include <string>
#include <vector>

#include "Component.h"
#include "SpriteLook.h"

namespace vl {

class AnimatedSprite : public ComponentOf<AnimatedSprite> {
public:
    struct Clip {
        std::string name;
        int id = 0;
        SpriteLook look;
    };
    std::vector<Clip> clips;
    Color color{1, 1, 1, 1};

    // Adds a clip; id defaults to its index.
    void AddClip(std::string name, SpriteLook look, int id = -1);
    // Plays by name / by id ("number"). An unknown clip keeps the current one and logs a line.
    void Play(const std::string& name);
    void Play(int id);
    const Clip* CurrentClip() const;  // nullptr when there are no clips
    std::string CurrentClipName() const;
    int CurrentClipId() const;
    const SpriteLook* CurrentLook() const;

private:
    int current_ = 0;  // index into clips
};

}  // namespace vl
