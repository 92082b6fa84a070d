// Monkey play: the real game (title screen, browser, puzzles, help; the shipped catalogue; a real
// key store file), headless in this process, under a seeded random stream of taps on whatever
// button is shown, taps and drags of tiles and cells, random touches, back keys, pauses, forced
// scene changes, date changes and restarts, on wide, 4:3 and portrait screens, and the screen
// turned or resized now and then in the middle of anything. After every frame:
// 0 <= correct <= placed <= total for the grid and the answer line, no pile below zero, the drawn
// board showing the play's letters and counts, one known
// control mode in force with its dialog on screen, the key store's in-progress statuses and save
// records in agreement, and coins never below zero. The sanitizers of the test build watch for
// everything else.
//
// ./test runs a short stream per seed; VERSILO_MONKEY_FRAMES=200000 (and VERSILO_MONKEY_SEEDS=N for
// more seeds) runs longer ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "in_process_game.h"
#include "board_view/ReceptacleTile.h"
#include "board_view/Tile.h"
#include "core/KeyStoreAccess.h"
#include "core/ScoreKeys.h"
#include "core/Text.h"
#include "scene_state/GameState.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameLoop.h"
#include "core/Log.h"
#include "platform/Options.h"
#include "platform/TextMesh.h"
#include "puzzle_scene/PuzzleHolder.h"
#include "title_scene/TitleScreen.h"
#include "widgets/Button.h"

namespace {

namespace fs = std::filesystem;

// An unset or empty variable gives the fallback. A set one is read as decimal, so "200000" gives
// 200000, and text with no leading digits gives 0 rather than the fallback.
long EnvNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// One game process: process-wide state, the engine and its key store file.
struct Process {
    // Owns everything below it: state and engine are borrowed from the game and are valid as long
    // as it lives.
    std::unique_ptr<InProcessGame> game;
    GameState* state = nullptr;
    vl::Engine* engine = nullptr;

    // Starts from the shipped options and replaces the save directory, date and screen size, so a
    // new Process on the same directory finds what the last one stored. The title is opened when
    // the game reports itself ok.
    Process(const fs::path& saveDir, const vl::Date& today, int width, int height) {
        vl::Options opts = InProcessGame::ShippedOptions();
        opts.saveDir = saveDir.string();
        opts.today = today;
        opts.width = width;
        opts.height = height;
        game = std::make_unique<InProcessGame>(opts);
        state = &game->state();
        engine = &game->engine();
        if (game->ok()) game->OpenTitle();
    }
};

class Monkey {
public:
    // The seed fixes the random stream, the first date and the screen. Seed 1 starts on 16 March
    // 2014 at 1024x768, seed 2 a day later at 720x1280, and seed 3, with remainder 0, at 1280x720.
    // Restart comes last because it builds the Process from the date and size set here.
    Monkey(unsigned seed, const fs::path& saveDir) : random_(seed), saveDir_(saveDir) {
        today_ = vl::Date{2014, 3, 15}.AddDays(static_cast<int>(seed % 400));
        // The seeds take turns at a wide, a 4:3 and a portrait screen.
        static const int kSizes[3][2] = {{1280, 720}, {1024, 768}, {720, 1280}};
        width_ = kSizes[seed % 3][0];
        height_ = kSizes[seed % 3][1];
        Restart();
    }

    // Runs `frames` frames; stops at the first broken rule with a description in `failure`.
    void Run(long frames, std::string& failure) {
        // Each pass plays one queued input as one frame, and a new action is chosen when the queue
        // has run dry. A broken rule ends the loop right after the frame that broke it, so the
        // failure names that very frame.
        for (long f = 0; f < frames && failure.empty(); ++f) {
            if (!process_->engine->Running()) Restart();  // the game was quit: start it again
            if (queue_.empty()) NextAction();
            // NextAction fills the queue for every action but the quit. That pass plays no frame,
            // and the next one finds the engine stopped and restarts it.
            if (queue_.empty()) continue;  // the action was a quit
            vl::InputState in = queue_.front();
            queue_.pop_front();
            // Now and then the screen turns or the window is resized, in the middle of whatever
            // is going on (a drag, a dialog growing, a fling, a count-up).
            if (Pick(300) == 0) {
                static const int kTurns[6][2] = {{1280, 720}, {720, 1280}, {1024, 768}, {768, 1024}, {360, 640}, {844, 390}};
                const int* t = kTurns[Pick(6)];
                Note("resize " + std::to_string(t[0]) + "x" + std::to_string(t[1]));
                // Touches already queued keep the pixel positions worked out for the old size, so
                // the rest of a drag may land on something else. The new size lasts until the next
                // resize or restart.
                process_->engine->Resize(t[0], t[1]);
            }
            vl::StepFrame(*process_->engine, &in);
            ++frame_;
            // Checked after frame_ has gone up, so frames in a failure count from 1. An action
            // noted as #40 was chosen after 40 frames, and its first input is played in frame 41.
            failure = Check();
        }
        if (!failure.empty()) failure = "frame " + std::to_string(frame_) + ": " + failure + "\nlast actions:" + History();
    }

private:
    void Restart() {
        // The old game has to be gone before the new one is built. With the assignment alone,
        // make_unique would construct the second while the first still held the process-wide state
        // and the same save directory.
        process_.reset();
        // The date carries over from the last run, while the size is the seed's starting one,
        // whatever resizes came between.
        process_ = std::make_unique<Process>(saveDir_, today_, width_, height_);
        queue_.clear();
        Note("restart");
    }

    void Note(const std::string& what) {
        history_.push_back("#" + std::to_string(frame_) + " " + what);
        // Keeps the last twelve actions, enough to show what led to a failure without holding a
        // long run's whole history.
        if (history_.size() > 12) history_.pop_front();
    }
    std::string History() const {
        std::string s;
        for (const auto& h : history_) s += "\n  " + h;
        return s;
    }

    // The distribution includes both ends, hence n - 1: Pick(3) gives 0, 1 or 2. n must be at
    // least 1, so callers check a list for emptiness before picking from it. Every draw moves
    // random_ on, so adding, dropping or reordering one changes all that a seed plays afterwards.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }

    vl::Scene* Scene() const { return process_->engine->CurrentScene(); }

    // Where a touch of the object lands: the centre of its touch area, in screen pixels.
    void Centre(const vl::GameObject* obj, float& px, float& py) const {
        // The object's own position serves when it has no box. A box's centre is in the object's
        // local space and may lie off its origin, so it is turned into world space before the
        // projection to the screen.
        vl::Vec3 c = obj->WorldPosition();
        if (auto* box = obj->GetComponent<vl::BoxCollider>()) c = obj->LocalToWorld(box->center);
        process_->engine->WorldToScreen(c, px, py);
    }

    // T is a component type, and an object counts when it is shown, not destroyed and carries a T.
    // The pointers are used while the action is being chosen; the queue keeps coordinates alone,
    // so a scene change before the touch is played leaves no stale pointer behind.
    template <typename T>
    std::vector<vl::GameObject*> Shown() const {
        std::vector<vl::GameObject*> out;
        if (!Scene()) return out;
        for (vl::GameObject* o : Scene()->Objects())
            if (o->IsShown() && !o->IsDestroyed() && o->GetComponent<T>()) out.push_back(o);
        return out;
    }

    // Queues the input of one frame. Anything longer, such as a held touch or a wait, is a run of
    // such entries.
    void Push(bool down, float x, float y, bool back = false) {
        vl::InputState s;
        s.touchDown = down;
        s.touchX = x;
        s.touchY = y;
        s.backReleased = back;
        queue_.push_back(s);
    }

    void Tap(const vl::GameObject* obj, const char* what) {
        float x, y;
        Centre(obj, x, y);
        Note(std::string(what) + " " + obj->Path());
        // The touch is held for one to three frames, then released at the same spot. The count is
        // drawn once, in the loop's initialiser, and not again on each turn.
        for (int i = 0, n = 1 + Pick(3); i < n; ++i) Push(true, x, y);
        Push(false, x, y);
    }

    void Drag(float x1, float y1, float x2, float y2, const std::string& what) {
        Note("drag " + what);
        const int steps = 1 + Pick(20);
        Push(true, x1, y1);
        // Moves in equal steps with up to 3 pixels of jitter on each axis. Four steps from x 100
        // to 200 aim at 125, 150, 175 and 200 before the jitter. The release that follows has
        // none, so the drop falls exactly on the target.
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            Push(true, x1 + (x2 - x1) * t + Uniform(-3, 3), y1 + (y2 - y1) * t + Uniform(-3, 3));
        }
        Push(false, x2, y2);
    }

    // A right move now and then carries the puzzles past their first letters: a right letter
    // dragged from one of its piles to an empty cell of the grid, or of the open answer line.
    bool RightMove() {
        // The cast gives null in any other scene, and false then sends NextAction on to its
        // ordinary roll.
        auto* h = Scene() ? dynamic_cast<PuzzleHolder*>(Scene()->controller()) : nullptr;
        if (!h || !h->selectedPuzzle) return false;
        const PuzzleData& p = *h->selectedPuzzle;
        std::vector<std::pair<vl::GameObject*, vl::GameObject*>> moves;
        // The completion state picks the board: grid cells while the quotation is incomplete,
        // answer cells once it is complete. In any other state no move is gathered and the result
        // is false.
        if (h->play.Completion() == QUOTE_INCOMPLETE) {
            for (int r = 0; r < h->view.numRows; ++r)
                for (int c = 0; c < h->view.numCols; ++c) {
                    ReceptacleTile* cell = h->view.gridObj[r][c];
                    // A blank in the play's board marks an empty cell. Cells already holding a
                    // letter, locked cells and places with no cell object are passed over.
                    if (!cell || h->board().Cell(r, c).letter != u' ' || h->board().Cell(r, c).status == RECEPTACLE_LOCKED) continue;
                    const char16_t letter = p.puzzleCharArray[r][c];
                    // A coin toss decides whether the row's or the column's piles are searched. If
                    // the chosen one has no such letter available, the cell is left out this time
                    // even when the other has it.
                    Tile* pile = Pick(2) == 0 ? h->view.FindAvailableRowLetter(r, letter) : h->view.FindAvailableColLetter(c, letter);
                    if (pile) moves.push_back({pile->gameObject(), cell->gameObject()});
                }
        } else if (h->play.Completion() == QUOTE_COMPLETE) {
            for (int k = 0; k < h->view.numAnsCols; ++k) {
                ReceptacleTile* cell = h->view.ansObj[k];
                if (!cell || h->board().AnsCell(k).letter != u' ' || h->board().AnsCell(k).status == RECEPTACLE_LOCKED) continue;
                // An answer cell draws on the tiles of its linked word, so the search is by word
                // and letter instead of by row or column.
                if (Tile* tile = h->view.FindAvailableAnsLetter(cell->linkedWord, p.answerCharArray[k]))
                    moves.push_back({tile->gameObject(), cell->gameObject()});
            }
        }
        if (moves.empty()) return false;
        // All moves are gathered before one is picked, so each has the same chance wherever it
        // lies on the board.
        const auto& [from, to] = moves[Pick(static_cast<int>(moves.size()))];
        float x1, y1, x2, y2;
        Centre(from, x1, y1);
        Centre(to, x2, y2);
        Drag(x1, y1, x2, y2, "right move " + from->Name() + " to " + to->Name());
        return true;
    }

    void NextAction() {
        vl::Engine& e = *process_->engine;
        // Read afresh for each action, since a resize may have changed the screen since the last
        // one.
        const float w = static_cast<float>(e.ScreenWidth()), h = static_cast<float>(e.ScreenHeight());
        if (Pick(100) < 35 && RightMove()) return;
        // The bands are cumulative: 28 in 100 for a button, 14 for a piece, 28 for a drag from a
        // piece, 8 for a drag anywhere, then small shares for the rest. Rolls from 92 up, and
        // branches that find nothing to touch, fall through to the wait at the end.
        const int roll = Pick(100);
        if (roll < 28) {
            auto buttons = Shown<Button>();
            if (!buttons.empty()) return Tap(buttons[Pick(static_cast<int>(buttons.size()))], "tap button");
        } else if (roll < 42) {
            auto pieces = Shown<Tile>();
            auto cells = Shown<ReceptacleTile>();
            pieces.insert(pieces.end(), cells.begin(), cells.end());
            if (!pieces.empty()) return Tap(pieces[Pick(static_cast<int>(pieces.size()))], "tap piece");
        } else if (roll < 70) {
            auto tiles = Shown<Tile>();
            auto cells = Shown<ReceptacleTile>();
            // A third of these drags start from a cell, if there are any, which tries lifting a
            // placed letter; the others start from a tile.
            auto& from = Pick(3) == 0 && !cells.empty() ? cells : tiles;
            if (!from.empty()) {
                const vl::GameObject* a = from[Pick(static_cast<int>(from.size()))];
                float x1, y1, x2, y2;
                Centre(a, x1, y1);
                // Three in four end on a cell, which may be the very one the drag began on. The
                // rest end at a random point of the screen.
                if (!cells.empty() && Pick(4) != 0) {
                    const vl::GameObject* b = cells[Pick(static_cast<int>(cells.size()))];
                    Centre(b, x2, y2);
                    return Drag(x1, y1, x2, y2, a->Name() + " to " + b->Name());
                }
                x2 = Uniform(0, w);
                y2 = Uniform(0, h);
                return Drag(x1, y1, x2, y2, a->Name() + " to nowhere");
            }
        } else if (roll < 78) {
            return Drag(Uniform(0, w), Uniform(0, h), Uniform(0, w), Uniform(0, h), "anywhere");
        } else if (roll < 81) {
            Note("back");
            return Push(false, 0, 0, true);
        } else if (roll < 84) {
            // A key: a letter (often a right one for the board), an arrow, Return, Tab or BackSpace.
            static const char* named[] = {"Left", "Right", "Up", "Down", "Return", "Tab", "Shift+Tab", "BackSpace",
                                          "Delete", "Space"};
            vl::KeyPress press;
            // The parsed key is dereferenced unchecked, so every name in the table must be one
            // ParseKeyName accepts, and the 10 must match the table's length.
            if (Pick(2) == 0) press = *vl::ParseKeyName(named[Pick(10)]);
            else press = *vl::ParseKeyName(std::string(1, static_cast<char>('A' + Pick(26))));
            Note("key " + vl::KeyName(press));
            vl::InputState k;
            k.keysPressed.push_back(press);
            queue_.push_back(k);
            return;
        } else if (roll < 87) {
            Note("pause");
            // Pause and resume come with no frame between them; the wait below then plays on from
            // there.
            e.NotifyPause(true);
            e.NotifyPause(false);
        } else if (roll < 89) {
            // One time in ten the date goes back by 0 to 4 days, otherwise on by 0 to 2, so days
            // are repeated as well as skipped. today_ is kept so that a restart opens on the same
            // date.
            today_ = today_.AddDays(Pick(10) == 0 ? -Pick(5) : Pick(3));
            Note("today " + today_.Iso());
            e.calendar().SetToday(today_);
        } else if (roll < 91) {
            GameState& gs = *process_->state;
            if (Pick(2) == 0 && !gs.catalogue.puzzles.empty()) {
                const int n = Pick(static_cast<int>(gs.catalogue.puzzles.size()));
                Note("launch puzzle " + std::to_string(n));
                // The hand-over state is written before the load, so that the puzzle number and
                // mode are in place when the new scene starts.
                gs.handOver.selectedPuzzleNum = n;
                gs.handOver.controlMode = gs.handOver.previousControlMode = PuzzleHolder::SOLVING_PUZZLE;
                e.LoadScene("PuzzleScene");
            } else {
                Note("to the title");
                gs.handOver.titleScreenControlMode = gs.handOver.titleScreenPreviousControlMode =
                    Pick(2) ? TitleControlMode::BROWSING_PUZZLES : TitleControlMode::TITLE_SCREEN_ACTIVE;
                e.LoadScene("TitleScreenScene");
            }
        } else if (roll < 92) {
            Note("quit and start again");
            e.Quit();
            return;
        }
        Note("wait");
        // An idle stretch of 1 to 90 frames with no touch, which gives dialogs and scene loads
        // time to play out. It also keeps the queue from staying empty after actions that queue
        // nothing themselves.
        for (int i = 0, n = 1 + Pick(90); i < n; ++i) Push(false, 0, 0);
    }

    // Returns the first broken rule in words, or an empty string when all hold. The coin and save
    // record rules come first because they apply in every scene, even with none loaded.
    std::string Check() {
        vl::Engine& e = *process_->engine;
        GameState& gs = *process_->state;
        if (gs.progress.currencyLeft < 0) return "coins below zero: " + std::to_string(gs.progress.currencyLeft);
        vl::KeyStore& store = e.prefs();
        if (store.GetInt(NUM_CURRENCY_KEY) < 0) return "stored coins below zero";
        if (std::string why = RecordsAgree(gs.catalogue, store); !why.empty()) return why;

        vl::Scene* scene = Scene();
        if (!scene) return "";
        if (auto* h = dynamic_cast<PuzzleHolder*>(scene->controller())) return CheckPuzzle(*h, gs.handOver.controlMode);
        if (auto* t = dynamic_cast<TitleScreen*>(scene->controller())) {
            const TitleControlMode mode = gs.handOver.titleScreenControlMode;
            auto shown = [](const vl::GameObject* o) { return o && o->IsShown(); };
            switch (mode) {
                case TitleScreen::TITLE_SCREEN_ACTIVE:
                case TitleScreen::BROWSING_PUZZLES:
                case TitleScreen::CREDITS_ACTIVE: return "";
                case TitleScreen::GENERIC_DIALOG_ACTIVE:
                    return shown(t->genericDialog.box) ? ""
                                                      : "title dialog mode without its dialog (previous mode " +
                                                            std::to_string(vl::CodeOf(gs.handOver.titleScreenPreviousControlMode)) + ")";
                case TitleScreen::SEEING_WHATS_NEW:
                    return shown(t->whatsNewDialogBox) ? "" : "what's-new mode without its dialog";
                case TitleScreen::STATS_ACTIVE: return shown(t->statsDialogBox) ? "" : "statistics mode without its dialog";
                case TitleScreen::SETTINGS_ACTIVE:
                    return shown(t->settings.box) ? "" : "settings mode without its dialog";
                default: return "unknown title screen control mode " + std::to_string(vl::CodeOf(mode));
            }
        }
        return "";
    }

    // A template so that one comparison serves both the piles and the answer clues; Held needs
    // just a letter and a size.
    template <typename Held>
    static bool Shows(const Tile& t, const Held& held) { return t.tileLetter == held.letter && t.sizeOfPile == held.size; }

    // The drawn board is the play's: every cell shows the play's letter, every pile and clue tile
    // the play's letter and count; and a completed quotation is a right grid.
    static std::string DrawnAsPlayed(const PuzzleHolder& h) {
        const Board& b = h.board();
        if (h.play.Completion() != QUOTE_INCOMPLETE && !b.GridSolved()) return "the quotation completed with a wrong grid";
        auto drawn = [](const ReceptacleTile* cell) {
            // The committed text is compared, and a cell without a text mesh reads as an empty
            // string.
            const vl::TextMesh* t = cell->LetterText();
            return t ? t->CommittedText() : std::string();
        };
        for (int r = 0; r < h.view.numRows; ++r)
            for (int c = 0; c < h.view.numCols; ++c)
                if (const ReceptacleTile* cell = h.view.gridObj[r][c]; cell && drawn(cell) != vl::U16ToUtf8(b.Cell(r, c).letter))
                    return cell->gameObject()->Name() + " shows another letter than the play holds";
        for (int k = 0; k < h.view.numAnsCols; ++k)
            if (const ReceptacleTile* cell = h.view.ansObj[k]; cell && drawn(cell) != vl::U16ToUtf8(b.AnsCell(k).letter))
                return cell->gameObject()->Name() + " shows another letter than the play holds";
        // Tiles and piles run in step: tile i of a line is held against pile i of the same line. A
        // null tile is skipped but still takes up its index.
        for (Axis axis : {Axis::Row, Axis::Column}) {
            const auto& tiles = axis == Axis::Row ? h.view.rowLetterObj : h.view.colLetterObj;
            for (size_t line = 0; line < tiles.size(); ++line)
                for (size_t i = 0; i < tiles[line].size(); ++i)
                    if (const Tile* t = tiles[line][i]; t && !Shows(*t, b.Piles(axis, static_cast<int>(line))[i]))
                        return "pile " + t->gameObject()->Name() + " shows another pile than the play holds";
        }
        for (size_t i = 0; i < h.view.ansClueObj.size(); ++i)
            if (const Tile* t = h.view.ansClueObj[i]; t && !Shows(*t, b.Clues()[i]))
                return "answer tile " + t->gameObject()->Name() + " shows another tile than the play holds";
        return "";
    }

    static std::string CheckPuzzle(const PuzzleHolder& h, PuzzleControlMode mode) {
        auto counters = [](int correct, int placed, int total, const char* what) -> std::string {
            // With 6 in all, 4 placed and 3 correct passes. 5 correct with 4 placed fails, as a
            // letter cannot be correct without being placed.
            if (0 <= correct && correct <= placed && placed <= total) return "";
            return std::string(what) + " counters " + std::to_string(correct) + " correct, " + std::to_string(placed) +
                   " placed, " + std::to_string(total) + " in all";
        };
        if (auto why = counters(h.board().numCorrectLetters, h.board().numPlacedLetters, h.board().numTotalLetters, "grid"); !why.empty()) return why;
        if (auto why = counters(h.board().numCorrectAnsLetters, h.board().numPlacedAnsLetters, h.board().numTotalAnsLetters, "answer");
            !why.empty())
            return why;
        for (const auto& piles : {h.view.rowLetterObj, h.view.colLetterObj})
            for (const auto& line : piles)
                for (const Tile* t : line)
                    if (t && t->sizeOfPile < 0) return "pile " + t->gameObject()->Name() + " below zero";
        for (const Tile* t : h.view.ansClueObj)
            if (t && t->sizeOfPile < 0) return "answer tile " + t->gameObject()->Name() + " below zero";
        if (auto why = DrawnAsPlayed(h); !why.empty()) return why;
        auto shown = [](const vl::GameObject* o) { return o && o->IsShown(); };
        // A mode that belongs to a dialog requires that dialog to be shown. The first two need
        // none, and a value outside the list is itself a failure.
        switch (mode) {
            case PuzzleHolder::SOLVING_PUZZLE:
            case PuzzleHolder::SHOWING_ANSWER: return "";
            case PuzzleHolder::VICTORY_DIALOG_ACTIVE: return shown(h.victoryDialogBox) ? "" : "victory mode without its dialog";
            case PuzzleHolder::MENU_DIALOG_ACTIVE: return shown(h.menuDialog.box) ? "" : "menu mode without its dialog";
            case PuzzleHolder::GENERIC_DIALOG_ACTIVE: return shown(h.genericDialog.box) ? "" : "dialog mode without its dialog";
            case PuzzleHolder::START_DIALOG_ACTIVE: return shown(h.startDialog.box) ? "" : "start mode without its dialog";
            case PuzzleHolder::SETTINGS_DIALOG_ACTIVE: return shown(h.settings.box) ? "" : "settings mode without its dialog";
            default: return "unknown puzzle control mode " + std::to_string(vl::CodeOf(mode));
        }
    }

    // A save record exists in the store exactly for the puzzles whose stored status is in progress.
    std::string RecordsAgree(const CatalogueState& cat, const vl::KeyStore& store) {
        // Key slots and record keys are worked out once and kept, since this runs every frame; a
        // changed puzzle count rebuilds them. They outlive a restart, as they belong to the Monkey
        // and not to the Process.
        if (slots_.size() != cat.puzzles.size()) {
            slots_.clear();
            puzzleOfRecord_.clear();
            for (int n = 0; n < static_cast<int>(cat.puzzles.size()); ++n) {
                slots_.push_back(PuzzleKeySlot(cat, n));
                // A puzzle's elapsed-time key stands for its whole save record: if that key is in
                // the store, the puzzle counts as having one.
                puzzleOfRecord_[PuzzleHolder::PuzzleNumToPrefCode(cat, n) + TIME_ELAPSED_SUFFIX] = n;
            }
        }
        const auto& all = store.All();
        std::vector<bool> record(slots_.size(), false);
        for (const auto& [key, value] : all)
            if (auto it = puzzleOfRecord_.find(key); it != puzzleOfRecord_.end()) record[it->second] = true;
        const std::string* keyString = nullptr;
        const std::string* keyName = nullptr;
        static const std::string none;
        for (size_t n = 0; n < slots_.size(); ++n) {
            // Many puzzles can share one key string, each with its own position in it, so the
            // store is searched again only when the name differs from the previous slot's.
            if (!keyName || *keyName != slots_[n].keyName) {
                keyName = &slots_[n].keyName;
                auto it = all.find(*keyName);
                // A missing key or a value that is not a string falls back to none, which is
                // static so that the pointer stays valid.
                keyString = it != all.end() && std::holds_alternative<std::string>(it->second)
                                ? &std::get<std::string>(it->second)
                                : &none;
            }
            const char16_t c = KeyStringChar(*keyString, slots_[n].position);
            // Statuses 4 to 7 count as in progress. A puzzle stored as '5' must have a record and
            // one stored as '3' must not; either mismatch is reported with the puzzle's number.
            const bool inProgress = c >= '4' && c <= '7';
            if (inProgress != record[n])
                return "puzzle " + std::to_string(n) + (inProgress ? " is stored in progress without a save record"
                                                                   : " has a save record but is not stored in progress");
        }
        return "";
    }

    std::mt19937 random_;
    fs::path saveDir_;
    vl::Date today_;
    int width_ = 1280, height_ = 720;
    std::unique_ptr<Process> process_;
    std::deque<vl::InputState> queue_;
    std::deque<std::string> history_;
    // Counts on through restarts, so frame numbers in the history and the failure are those of the
    // whole run.
    long frame_ = 0;
    std::vector<KeySlot> slots_;
    std::unordered_map<std::string, int> puzzleOfRecord_;
};

class MonkeyPlay : public ::testing::TestWithParam<unsigned> {};

TEST_P(MonkeyPlay, EveryFrameKeepsTheRules) {
    // A writable array and not a pointer to a literal, because mkdtemp writes the directory's
    // final name over the X's.
    char tmpl[] = "/tmp/versilo-monkey-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    // Drops the game's log lines during the run. The sink is shared by the whole process, so it is
    // put back afterwards for later tests.
    vl::SetLogSink([](const std::string&) {});
    std::string failure;
    {
        // The inner block destroys the monkey, and with it the game and its open key store, before
        // the directory is deleted and while the log is still silenced.
        Monkey monkey(GetParam(), dir);
        monkey.Run(EnvNumber("VERSILO_MONKEY_FRAMES", 10000), failure);
    }
    vl::SetLogSink(nullptr);
    fs::remove_all(dir);
    // The seed is part of the message because it is what replays the same stream.
    EXPECT_TRUE(failure.empty()) << "seed " << GetParam() << ", " << failure;
}

// Seeds count from 1, and the default of three covers each starting screen once, as their
// remainders by 3 are 1, 2 and 0.
std::vector<unsigned> Seeds() {
    std::vector<unsigned> seeds;
    for (long s = 1; s <= EnvNumber("VERSILO_MONKEY_SEEDS", 3); ++s) seeds.push_back(static_cast<unsigned>(s));
    return seeds;
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyPlay, ::testing::ValuesIn(Seeds()));

}  // namespace
