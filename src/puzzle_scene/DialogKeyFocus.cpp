/*
 * Orders a dialog's buttons for the keyboard, steps a focus index through them and draws a ring
 * round the chosen one. Tab only changes the index and mode, so ShowOn has to follow it: while the
 * ring is inactive, ShownIn is false and the next Tab starts from the default again.
 */
#include "puzzle_scene/DialogKeyFocus.h"

#include <algorithm>
#include <cmath>

#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "widgets/Button.h"

std::vector<size_t> DialogKeyFocus::ReadingOrder(const std::vector<const vl::GameObject*>& buttons) {
    std::vector<size_t> order;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const vl::GameObject* obj = buttons[i];
        const Button* b = obj && obj->IsShown() ? obj->GetComponent<Button>() : nullptr;
        if (b && b->isActive) order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const vl::Vec3 pa = buttons[a]->WorldPosition(), pb = buttons[b]->WorldPosition();
        // Heights within 0.02 count as one row, so buttons at y 0.50 and 0.51 are ordered by x.
        if (std::fabs(pa.y - pb.y) > 0.02f) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    return order;
}

bool DialogKeyFocus::ShownIn(PuzzleControlMode current, int count) const {
    return ring && ring->ActiveSelf() && mode == current && index >= 0 && index < count;
}

void DialogKeyFocus::Tab(bool back, int count, int defaultIndex, PuzzleControlMode current) {
    // Leaves before the modulo below, which would divide by zero.
    if (count == 0) return;
    // Stepping back adds count - 1 to keep the sum from going negative: with 3 buttons, index 0
    // goes to (0 + 2) % 3 = 2.
    if (!ShownIn(current, count))
        index = defaultIndex < 0 ? 0 : defaultIndex;
    else
        index = (index + (back ? count - 1 : 1)) % count;
    mode = current;
}

void DialogKeyFocus::ShowOn(const vl::GameObject* target) {
    if (!ring) return;
    if (!target) {
        ring->SetActive(false);
        return;
    }
    vl::Vec3 c = target->WorldPosition();
    // Size used for a target without a box collider.
    vl::Vec3 size{0.2f, 0.2f, 1};
    if (auto* box = target->GetComponent<vl::BoxCollider>()) {
        const vl::Vec3 s = target->WorldScale();
        c = target->LocalToWorld(box->center);
        size = {box->size.x * s.x, box->size.y * s.y, 1};
    }
    ring->SetActive(true);
    ring->SetWorldPosition({c.x, c.y, target->WorldPosition().z - 0.05f});
    // Sized through its look, so the line keeps its width on a wide button.
    if (auto* sprite = ring->GetComponent<vl::Sprite>()) {
        sprite->look.width = size.x + 0.03f;
        sprite->look.height = size.y + 0.03f;
    }
}

void DialogKeyFocus::Hide() {
    if (!ring) return;
    ring->SetActive(false);
    // An index of -1 fails ShownIn, so the next Tab begins at the default button.
    index = -1;
}
