#include "widgets/ShroudGuard.h"

ShroudGuard::~ShroudGuard() {
    // Only the address is compared: the object is being torn down.
    if (gameObject() && *shroud_ == gameObject()) *shroud_ = nullptr;
}
