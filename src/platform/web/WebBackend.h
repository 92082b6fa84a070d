#pragma once
// The browser backend: the page's canvas, drawn and read through SDL exactly as the desktop
// window is (SdlBackend; Emscripten's SDL puts its window on the canvas and turns touches into
// finger events), with what only a page has:
// - frames come from the browser's animation frames, so nothing here ever waits;
// - the phone's back gesture is the back key, as Escape is: the page keeps one history entry
//   ahead of the game, so going back never leaves it, and counts the presses for PollEvents;
// - a hidden page (another app, a locked phone, a closed tab: a visibility change or a pagehide)
//   pauses the game at once, as a phone's pause does, which saves the puzzle with its clock;
//   shown again, the game resumes and the time away is not game time;
// - the page's audio context runs only while a sound plays, so silence costs the page nothing;
// - web addresses open in a new tab and mail links in the mail program, through the browser;
// - a shared text goes to the browser's share sheet where it has one, else to the clipboard, and
//   the system's wish for less motion is the player's default;
// - a field that takes text gets the page's own input element over it, so the phone's keyboard
//   comes up; its whole text comes back at every change (InputState::entryText);
// - a puzzle link in the page's address ("#v1...", at the start or given later) is offered to
//   the game (Engine::OfferLink), and shared links carry the page's own address;
// - every completed save of the key store is handed to the page, which copies the file to the
//   browser's lasting storage (IndexedDB) in one transaction started before the save returns.
#include <memory>
#include <string>

#include "platform/Backend.h"

namespace vl {

class SdlBackend;

class WebBackend : public Backend {
public:
    // A backend, or null (with the reason in *error) when the canvas cannot be drawn on.
    static std::unique_ptr<WebBackend> Create(Engine& engine, std::string* error);
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    bool PollEvents(Engine& engine, bool& minimised) override;
    void Present(Engine& engine) override;
    bool DrewLastFrame() const override;
    bool Screenshot(Engine& engine, const std::string& pngPath) override;
    float FrameDuration() override;
    bool IsHeadless() const override { return false; }
    bool OpenUrl(const std::string& url) override;
    ShareOutcome ShareText(const std::string& text) override;
    bool PrefersReducedMotion() const override;
    bool HasSoundDevice() const override;
    // The page's own input element, over the field, so the phone's keyboard comes up; its text
    // reaches the game whole each time it changes.
    void BeginTextEntry(const std::string& text, bool multiLine, float x, float y, float w, float h) override;
    void EndTextEntry() override;
    std::string PageAddress() const override;

    // The page was hidden (true) or shown again (false).
    void PageHidden(bool hidden);

private:
    WebBackend(Engine& engine, std::unique_ptr<SdlBackend> window);

    Engine& engine_;
    std::unique_ptr<SdlBackend> window_;
    bool hidden_ = false;
    double lastSound_ = 0;  // when a sound was last heard playing, ms
};

}  // namespace vl
