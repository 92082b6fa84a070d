#pragma once
// The largest puzzle of the shipped catalogue in the real puzzle scene, headless, for the
// benchmarks of its frame step and of drawing it: the scene opened on it, and a finger that drags
// the fullest row's first tile back and forth across the grid (arrows and stripes follow it).
#include <memory>
#include <string>

#include "board_view/Tile.h"
#include "core/BoardModel.h"
#include "in_process_game.h"
#include "platform/Engine.h"
#include "platform/Options.h"
#include "puzzle_scene/PuzzleHolder.h"

namespace puzzle_bench {

struct Bench {
    std::unique_ptr<InProcessGame> game;
    vl::Engine* engine = nullptr;
    int largest = -1;
    PuzzleHolder* holder = nullptr;
    vl::Vec3 dragFrom{};
    int dragStep = 0;

    explicit Bench(int width = 1280, int height = 720) {
        vl::Options opts = InProcessGame::ShippedOptions();
        opts.width = width;
        opts.height = height;
        game = std::make_unique<InProcessGame>(opts);
        engine = &game->engine();
        if (!game->ok()) return;
        GameState& state = game->state();
        // The largest puzzle: the most cells of grid and answer line together.
        int most = -1;
        for (size_t i = 0; i < state.catalogue.puzzles.size(); ++i) {
            PuzzleData& p = state.catalogue.puzzles[i];
            const int cells = p.numRowsImmutable * p.numColsImmutable + p.numAnsColsImmutable;
            if (cells > most) {
                most = cells;
                largest = static_cast<int>(i);
            }
        }
        state.progress.currencyLeft = 250;
        state.progress.soundMuted = true;
    }

    PuzzleHolder* Open() {
        game->OpenPuzzle(largest);
        holder = game->Controller<PuzzleHolder>();
        return holder;
    }

    // Opens the puzzle straight onto its board, as the start button would, and presses the fullest
    // row's first pile. False when there is no such pile.
    bool StartDrag() {
        PuzzleHolder* h = Open();
        if (!h) return false;
        h->startDialog.box->SetActive(false);
        h->HideShroud();
        game->state().handOver.controlMode = PuzzleHolder::SOLVING_PUZZLE;
        size_t row = 0;
        while (row < h->view.rowLetterObj.size() && h->view.rowLetterObj[row].empty()) ++row;
        if (row == h->view.rowLetterObj.size()) return false;
        dragFrom = h->view.rowLetterObj[row].front()->gameObject()->WorldPosition();
        auto& input = engine->MutableInput();
        engine->WorldToScreen(dragFrom, input.touchX, input.touchY);
        input.touchDown = true;
        engine->Frame(1.0f / 60);
        return true;
    }

    // One frame with the finger a step further along its sweep over the grid's columns.
    void DragFrame() {
        const float left = holder->view.gridX, right = holder->view.gridX + holder->view.tileHorSpacing * (holder->view.numCols - 1);
        // The finger sweeps the grid to and fro, as a real one does: a jump from one end to the
        // other would damage the whole band between them in one frame.
        const int phase = dragStep++ % 238;
        const float t = static_cast<float>(phase < 119 ? phase : 238 - phase) / 119.0f;
        auto& input = engine->MutableInput();
        engine->WorldToScreen({left + (right - left) * t, dragFrom.y, 0}, input.touchX, input.touchY);
        engine->Frame(1.0f / 60);
    }

    void EndDrag() {
        engine->MutableInput().touchDown = false;
        engine->Frame(1.0f / 60);
    }
};

}  // namespace puzzle_bench
