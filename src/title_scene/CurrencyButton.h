#pragma once
// CurrencyButton: the coin display. When its scene starts it notes where its child "CurrencyText"
// was authored (downPos) and the same place raised to local y 0.02 (upPos); on its first frame it
// lifts the text there, where it stays. The balance itself is written by the scene controllers.
#include "platform/Component.h"
#include "platform/Math.h"

namespace vl {
class GameObject;
}

class CurrencyButton : public vl::ComponentOf<CurrencyButton> {
public:
    vl::GameObject* currencyTextObject = nullptr;
    vl::Vec3 downPos{0, 0, 0};
    vl::Vec3 upPos{0, 0, 0};

    void Start() override;
    void Update() override;

private:
    bool lifted_ = false;
};
