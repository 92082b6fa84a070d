#include "core/Session.h"

#include <cstdlib>

namespace {
Session* g_current = nullptr;
}

Session::Session() : previous_(g_current) { g_current = this; }
Session::~Session() {
    if (g_current == this) g_current = previous_;
}
Session& Session::Current() {
    if (!g_current) std::abort();  // the rules were used with no session alive: a programming error
    return *g_current;
}
bool Session::HasCurrent() { return g_current != nullptr; }
