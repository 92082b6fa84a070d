#include "title_scene/CurrencyButton.h"

#include "platform/GameObject.h"

void CurrencyButton::Start() {
    // Found afresh: a copied display must not keep its original's child.
    currencyTextObject = gameObject()->FindChild("CurrencyText");
    lifted_ = false;
    if (!currencyTextObject) return;
    downPos = currencyTextObject->localPosition;
    upPos = {downPos.x, 0.02f, downPos.z};
}

void CurrencyButton::Update() {
    if (lifted_ || !currencyTextObject) return;
    currencyTextObject->localPosition = upPos;
    lifted_ = true;
}
