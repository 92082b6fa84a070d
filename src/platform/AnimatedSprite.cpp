/*
 * Keeps a list of clips and an index into it. Both Play overloads move the index to the first
 * match, and the getters all read through CurrentClip, which copes with an empty list.
 */
#include "platform/AnimatedSprite.h"

#include "core/Log.h"

namespace vl {

void AnimatedSprite::AddClip(std::string name, SpriteLook look, int id) {
    // A negative id becomes the clip's position, taken before it is added: the third clip gets 2.
    // Duplicate ids are accepted, but Play(int) reaches only the first.
    if (id < 0) id = static_cast<int>(clips.size());
    clips.push_back({std::move(name), id, std::move(look)});
}

void AnimatedSprite::Play(const std::string& name) {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) {
            current_ = static_cast<int>(i);
            return;
        }
    Log("AnimatedSprite: unknown clip \"" + name + "\"");
}

void AnimatedSprite::Play(int id) {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].id == id) {
            current_ = static_cast<int>(i);
            return;
        }
    Log("AnimatedSprite: unknown clip number " + std::to_string(id));
}

const AnimatedSprite::Clip* AnimatedSprite::CurrentClip() const {
    if (clips.empty()) return nullptr;
    // `clips` is public: it may have shrunk since the clip was chosen.
    size_t i = static_cast<size_t>(current_) < clips.size() ? static_cast<size_t>(current_) : 0;
    // Points into the vector, so adding or removing clips can invalidate it.
    return &clips[i];
}

std::string AnimatedSprite::CurrentClipName() const {
    const Clip* c = CurrentClip();
    return c ? c->name : std::string();
}

int AnimatedSprite::CurrentClipId() const {
    const Clip* c = CurrentClip();
    return c ? c->id : -1;
}

const SpriteLook* AnimatedSprite::CurrentLook() const {
    const Clip* c = CurrentClip();
    return c ? &c->look : nullptr;
}

}  // namespace vl
