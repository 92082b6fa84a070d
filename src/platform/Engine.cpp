/*
 * Drives the game one frame at a time and owns the change from one scene to the next. LoadScene,
 * Resize and SetDensity only note a wish; Frame acts on it, laying the scene out again before the
 * updates and switching scenes after them. Both paths run the scene's registered builder, then the
 * controller's Start, then StartComponents, with inFrame_ set so that a load asked for meanwhile
 * has to wait. Calls for links, sharing and text entry go to the backend, with a logged or empty
 * result when there is none.
 */
#include "platform/Engine.h"

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/Backend.h"
#include "platform/Host.h"
#include "core/Log.h"

#ifndef VERSILO_VERSION
#define VERSILO_VERSION "0"
#endif

namespace vl {

namespace {
// Head of a chain of living engines, newest first, linked through previous_. Current() therefore
// gives the youngest one still alive.
Engine* g_engine = nullptr;

// What the player is told when a link could not be opened.
std::string CannotOpen(const std::string& url) {
    return url.rfind("mailto:", 0) == 0 ? "No mail program could be opened." : "No web browser could be opened.";
}

bool IsOpenableUrl(const std::string& url) {
    if (!(url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0)) return false;
    for (unsigned char c : url)
        if (c < ' ' || c == 0x7F) return false;
    return true;
}
}  // namespace

// Options hold logical pixels while width_ and height_ are device pixels: 360 at density 3 gives
// 1080.
Engine::Engine(Options options)
    : options_(std::move(options)),
      resources_(options_.dataDir),
      width_(static_cast<int>(std::lround(options_.width * options_.density))),
      height_(static_cast<int>(std::lround(options_.height * options_.density))),
      density_(options_.density) {
    calendar_.SetToday(options_.today);
    pendingLink_ = options_.openLink;
    previous_ = g_engine;
    g_engine = this;
}

Engine::~Engine() {
    // Scene code may reach the engine while it is torn down.
    scene_.reset();
    backend_.reset();
    ReapChildren();
    // Engines need not end in the order they were made: unlink this one wherever it sits.
    if (g_engine == this) {
        g_engine = previous_;
    } else {
        // A younger engine is still alive, so g_engine stays; the engine that points at this one
        // is made to skip it.
        for (Engine* e = g_engine; e; e = e->previous_)
            if (e->previous_ == this) {
                e->previous_ = previous_;
                break;
            }
    }
}

Engine& Engine::Current() {
    if (!g_engine) std::abort();  // engine code ran with no engine alive: a programming error
    return *g_engine;
}

bool Engine::HasCurrent() { return g_engine != nullptr; }

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

bool Engine::HasScene(const std::string& name) const { return builders_.count(name) != 0; }

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log("Engine: unknown scene \"" + name + "\"");
        return;
    }
    pendingScene_ = name;
}

void Engine::LoadSceneNow(const std::string& name) {
    LoadScene(name);
    // Inside a frame the running scene is on the stack: it ends at the end of the frame.
    if (!inFrame_ && !pendingScene_.empty()) SwitchScene();
}

void Engine::SwitchScene() {
    // The name is taken out before anything is built, so a LoadScene made by the builder or by
    // Start leaves a fresh request that is not wiped here.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    relayoutPending_ = false;  // the new scene is authored for the screen as it is now
    auto it = builders_.find(name);
    if (it == builders_.end()) return;
    EndTextEntry();  // a field's entry belongs to its scene
    scene_.reset();  // the old scene's objects, tweens and routines end here
    scene_ = std::make_unique<Scene>(*this, name);
    scene_->tweens().SetReducedMotion(reducedMotion_);
    inFrame_ = true;  // a load asked for during set-up waits for the end of the next frame
    it->second(*scene_);
    if (auto* c = scene_->controller()) c->Start();
    scene_->StartComponents();
    inFrame_ = false;
}

void Engine::Resize(int w, int h) {
    if (w <= 0 || h <= 0 || (w == width_ && h == height_)) return;
    width_ = w;
    height_ = h;
    relayoutPending_ = true;
}

void Engine::SetDensity(float density) {
    // Written as a negated test so that NaN is refused along with zero and negative values.
    if (!(density > 0) || std::fabs(density - density_) < 1e-3f) return;
    density_ = density;
    relayoutPending_ = true;
}

// The old scene stays alive until the new controller has started and taken over its state through
// CarryOver; only then is it destroyed.
void Engine::Relayout() {
    relayoutPending_ = false;
    if (!scene_) return;
    auto it = builders_.find(scene_->Name());
    if (it == builders_.end()) return;
    if (auto* c = scene_->controller()) c->LeavingForRelayout();
    std::unique_ptr<Scene> old = std::move(scene_);
    scene_ = std::make_unique<Scene>(*this, old->Name());
    inRelayout_ = true;
    // The clock is set before the builder and Start run, so times they read continue from the old
    // scene's instead of from zero.
    scene_->AdvanceTime(old->PreciseTime());
    const bool wasInFrame = inFrame_;
    inFrame_ = true;
    it->second(*scene_);
    bool touchCarried = false;
    if (auto* c = scene_->controller()) {
        c->Start();
        scene_->StartComponents();
        if (auto* before = old->controller()) touchCarried = c->CarryOver(*before);
    } else {
        scene_->StartComponents();
    }
    inRelayout_ = false;
    inFrame_ = wasInFrame;
    old.reset();
    if (input_.touchDown && !touchCarried) touchCancelled_ = true;
}

float Engine::Time() const { return scene_ ? scene_->Time() : 0.0f; }

// Maps the height to y from 1 at the top to -1 at the bottom, and the width to x from -Aspect() to
// Aspect(). On a 1280x720 screen the pixel (1280, 0) becomes about (1.78, 1).
Vec3 Engine::ScreenToWorld(float px, float py) const {
    float w = static_cast<float>(width_), h = static_cast<float>(height_);
    return {(px / w * 2.0f - 1.0f) * Aspect(), 1.0f - py / h * 2.0f, 0.0f};
}

void Engine::WorldToScreen(const Vec3& p, float& px, float& py) const {
    float w = static_cast<float>(width_), h = static_cast<float>(height_);
    px = (p.x / Aspect() + 1.0f) * 0.5f * w;
    py = (1.0f - p.y) * 0.5f * h;
}

Ray Engine::ScreenPointToRay(float px, float py) const {
    Vec3 at = ScreenToWorld(px, py);
    return Ray{{at.x, at.y, -100.0f}, {0, 0, 1}};
}

void Engine::SetBackend(std::unique_ptr<Backend> b) { backend_ = std::move(b); }

std::string Engine::Version() { return VERSILO_VERSION; }

std::string Engine::PlatformName() { return HostPlatformName(); }

std::string Engine::QuitQuestion() { return HostQuitQuestion(); }

bool Engine::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log("open url refused (not a web or mail address): " + url);
        openUrlFailure_ = CannotOpen(url);
        return false;
    }
    // The order matters: a headless backend is never asked to open anything, and the user's own
    // program is started only after the backend has declined.
    if (!backend_ || backend_->IsHeadless() || backend_->OpenUrl(url)) {
        Log("open url: " + url);
        return true;
    }
    ReapChildren();
    int pid = 0;
    if (!StartUrlOpener(url, pid)) {
        Log("open url failed: cannot start xdg-open for " + url);
        openUrlFailure_ = CannotOpen(url);
        return false;
    }
    children_.push_back({pid, url});
    Log("open url: " + url);
    return true;
}

std::string Engine::TakeOpenUrlFailure() { return std::exchange(openUrlFailure_, std::string()); }

ShareOutcome Engine::Share(const std::string& text) {
    if (!backend_) {
        Log("share: " + text);
        return ShareOutcome::Logged;
    }
    return backend_->ShareText(text);
}

bool Engine::SystemPrefersReducedMotion() const { return backend_ && backend_->PrefersReducedMotion(); }

void Engine::BeginTextEntry(const std::string& text, bool multiLine, float x, float y, float w, float h) {
    textEntry_ = true;
    if (backend_) backend_->BeginTextEntry(text, multiLine, x, y, w, h);
}

void Engine::EndTextEntry() {
    if (!textEntry_) return;
    textEntry_ = false;
    if (backend_) backend_->EndTextEntry();
}

std::string Engine::PageAddress() const { return backend_ ? backend_->PageAddress() : std::string(); }

void Engine::SetReducedMotion(bool reduced) {
    reducedMotion_ = reduced;
    if (scene_) scene_->tweens().SetReducedMotion(reduced);
}

// WNOHANG keeps the frame from blocking. A result of 0 means the program still runs and stays
// listed; an ended one is dropped, and so is one waitpid reports an error for, without a failure
// message.
void Engine::ReapChildren() {
    std::erase_if(children_, [this](const Child& c) {
        int status = 0;
        const pid_t done = waitpid(c.pid, &status, WNOHANG);
        if (done == 0) return false;
        // xdg-open ends with a failure status when nothing on the desktop can open the link.
        if (done == c.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            Log("open url failed: xdg-open could not open " + c.url);
            openUrlFailure_ = CannotOpen(c.url);
        }
        return true;
    });
}

void Engine::NotifyPause(bool paused) {
    if (scene_ && scene_->controller()) scene_->controller()->OnApplicationPause(paused);
}

// The pause comes before the save so that whatever the controller stores in answer to it is
// written too. Called within a frame, this lets the rest of that frame run; later calls do
// nothing.
void Engine::Quit() {
    if (!running_) return;
    NotifyPause(true);
    if (prefs_.IsOpen()) prefs_.Save();
    running_ = false;
}

void Engine::Frame(float dt) {
    if (!running_) return;
    if (!children_.empty()) ReapChildren();
    // With no scene yet, the call is spent on loading one: no time passes and the frame is not
    // counted.
    if (!scene_) {
        if (!pendingScene_.empty()) SwitchScene();
        return;
    }
    dt_ = dt;
    ++frames_;
    if (relayoutPending_) Relayout();
    // Each frame that arrives with the finger down is turned into one without a touch; the first
    // that arrives with it up ends the cancelling.
    if (touchCancelled_) {
        if (input_.touchDown) input_.touchDown = false;
        else touchCancelled_ = false;
    }
    inFrame_ = true;
    // Taken after Relayout, which replaces scene_. A LoadScene during the updates only sets the
    // pending name, so the pointer outlasts it.
    Scene* s = scene_.get();
    s->AdvanceTime(dt);
    if (auto* c = s->controller()) c->Update();
    s->UpdateComponents();
    s->AdvanceTweens(dt);
    s->RunRoutines();
    s->CollectDestroyed();
    input_.backReleased = false;  // "released this frame" lasts one frame
    input_.keysPressed.clear();
    input_.wheelY = 0;
    input_.textTyped.clear();
    input_.entryText.reset();
    inFrame_ = false;
    if (!pendingScene_.empty()) SwitchScene();
}

}  // namespace vl
