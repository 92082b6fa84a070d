// A puzzle's status, its save record and what a victory pays change together in the store file:
// erasing a record (a reset, a save with nothing placed) and finishing a puzzle each reach the file
// in one transaction, so a process killed between two saves can never leave a status in progress
// without its record, or coins paid for a solve the file still has in progress. Counted by the
// file's own change counter, which every committed transaction raises by one. Drives the real
// puzzle scene headless in this process, on a real key store file. The upgrade repair that erases
// records left by a corrupting version leaves the file just as consistent after each of its saves.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "in_process_game.h"
#include "board_view/ReceptacleTile.h"
#include <sqlite3.h>

#include "core/AppStartup.h"
#include "core/KeyStoreAccess.h"
#include "core/PuzzleCatalogue.h"
#include "core/ScoreKeys.h"
#include "scene_state/GameState.h"
#include "platform/Engine.h"
#include "platform/Options.h"
#include "core/Resources.h"
#include "puzzle_scene/PuzzleHolder.h"

namespace {

namespace fs = std::filesystem;

class AtomicSaves : public ::testing::Test {
protected:
    AtomicSaves() {
        char tmpl[] = "/tmp/versilo-atomic-XXXXXX";
        dir_ = mkdtemp(tmpl);
        vl::Options opts = InProcessGame::ShippedOptions();
        opts.saveDir = dir_.string();
        game_ = std::make_unique<InProcessGame>(opts);
        EXPECT_TRUE(game_->ok());
        engine_ = &game_->engine();
        game_->state().progress.soundMuted = true;
        game_->state().progress.currencyLeft = 100;
        game_->OpenPuzzle(0);
        holder_ = game_->Controller<PuzzleHolder>();
    }
    ~AtomicSaves() override {
        game_.reset();
        fs::remove_all(dir_);
    }

    // The file change counter in the database header (bytes 24-27, big-endian).
    uint32_t Commits() const {
        std::ifstream in(dir_ / "prefs.sqlite3", std::ios::binary);
        unsigned char b[28] = {};
        in.read(reinterpret_cast<char*>(b), sizeof b);
        return uint32_t{b[24]} << 24 | uint32_t{b[25]} << 16 | uint32_t{b[26]} << 8 | b[27];
    }

    // The first grid cell the player fills, given its right letter.
    void PlaceFirstLetter() {
        const PuzzleData& p = *holder_->selectedPuzzle;
        for (int r = 0; r < holder_->view.numRows; ++r)
            for (int c = 0; c < holder_->view.numCols; ++c)
                if (holder_->view.gridObj[r][c] && holder_->board().Cell(r, c).status != RECEPTACLE_LOCKED) {
                    holder_->PlaceLetterAt(r, c, p.puzzleCharArray[r][c]);
                    row_ = r;
                    col_ = c;
                    return;
                }
    }

    // What the saved store holds of puzzle 0: its status character and whether its record is there.
    char StatusChar() const {
        EXPECT_FALSE(engine_->prefs().HasUnsavedChanges());
        const KeySlot slot = PuzzleKeySlot(game_->state().catalogue, 0);
        return static_cast<char>(KeyStringChar(engine_->prefs().GetString(slot.keyName), slot.position));
    }
    bool RecordSaved() const { return engine_->prefs().HasKey(PuzzleHolder::PuzzleNumToPrefCode(game_->state().catalogue, 0) + TIME_ELAPSED_SUFFIX); }

    fs::path dir_;
    std::unique_ptr<InProcessGame> game_;
    vl::Engine* engine_ = nullptr;
    PuzzleHolder* holder_ = nullptr;
    int row_ = -1, col_ = -1;
};

TEST_F(AtomicSaves, ResettingAPuzzleErasesItsRecordAndStatusInOneSave) {
    ASSERT_TRUE(holder_ && holder_->selectedPuzzle);
    PlaceFirstLetter();
    holder_->SaveProgress();
    ASSERT_TRUE(RecordSaved());
    ASSERT_EQ(StatusChar(), '4');
    const uint32_t before = Commits();
    holder_->EraseProgress();
    EXPECT_EQ(Commits(), before + 1);
    EXPECT_FALSE(RecordSaved());
    EXPECT_EQ(StatusChar(), '0');
}

TEST_F(AtomicSaves, SavingWithNothingPlacedErasesTheRecordInOneSave) {
    ASSERT_TRUE(holder_ && holder_->selectedPuzzle);
    PlaceFirstLetter();
    holder_->SaveProgress();
    holder_->TakeBackLetterAt({row_, col_});
    const uint32_t before = Commits();
    holder_->SaveProgress();
    EXPECT_EQ(Commits(), before + 1);
    EXPECT_FALSE(RecordSaved());
    EXPECT_EQ(StatusChar(), '0');
}

TEST_F(AtomicSaves, FinishingAPuzzlePaysScoresAndErasesInOneSave) {
    ASSERT_TRUE(holder_ && holder_->selectedPuzzle);
    const PuzzleData& p = *holder_->selectedPuzzle;
    // The grid's right letters; the last one completes the quotation, which saves the answer stage.
    for (int r = 0; r < holder_->view.numRows; ++r)
        for (int c = 0; c < holder_->view.numCols; ++c)
            if (holder_->board().IsCell(r, c) && holder_->board().Cell(r, c).status != RECEPTACLE_LOCKED)
                holder_->PlaceLetterAt(r, c, p.puzzleCharArray[r][c]);
    ASSERT_TRUE(RecordSaved());
    int last = -1;
    for (int k = 0; k < holder_->view.numAnsCols; ++k)
        if (holder_->view.ansObj[k] && holder_->board().AnsCell(k).status != RECEPTACLE_LOCKED) last = k;
    ASSERT_GE(last, 0);
    for (int k = 0; k < last; ++k)
        if (holder_->view.ansObj[k] && holder_->board().AnsCell(k).status != RECEPTACLE_LOCKED)
            holder_->PlaceAnsLetterAt(k, p.answerCharArray[k], -1);
    const uint32_t before = Commits();
    holder_->PlaceAnsLetterAt(last, p.answerCharArray[last], -1);
    ASSERT_EQ(holder_->play.Completion(), PUZZLE_COMPLETE);
    EXPECT_EQ(Commits(), before + 1);
    EXPECT_FALSE(RecordSaved());
    EXPECT_GE(StatusChar(), '1');
    EXPECT_LE(StatusChar(), '3');
    EXPECT_GT(engine_->prefs().GetInt(NUM_CURRENCY_KEY), 100);
}

// What the store file itself holds under a key, read past the store (which holds its lock).
std::string InFile(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::string value = "(absent)";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

TEST(UpgradeRepair, ErasedRecordsNeverLeaveTheirPuzzlesInProgressInTheFile) {
    char tmpl[] = "/tmp/versilo-repair-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    {
        GameState state;
        ASSERT_TRUE(LoadCatalogue(state.catalogue, vl::Resources(std::string(VERSILO_SOURCE_DIR) + "/data")).ok);
        vl::KeyStore store;
        ASSERT_EQ(store.Open(dir.string()), vl::KeyStore::OpenResult::Ok);
        // A player of v1.23 with starter puzzle 3 in progress (two stars so far) and its record.
        std::string arch(10, '0');
        arch[3] = '6';
        store.SetString(LAST_INSTALLED_VERSION_KEY, "v1.23");
        store.SetInt(NUM_PUZZLE_PACKS_AVAILABLE_KEY, 1);
        store.SetString("ArchScoreKey0000", arch);
        store.SetFloat("000003timeElapsed", 40.0f);
        store.SetString("000003placement0", ":A- ");
        ASSERT_TRUE(store.Save());
        state.progress.keyStore = &store;

        AppStartup::ReadStateAndUpgrade(state);
        // Before any later flush, the file already has the record gone and the puzzle not in progress.
        const fs::path file = dir / "prefs.sqlite3";
        EXPECT_EQ(InFile(file, "000003timeElapsed"), "(absent)");
        EXPECT_EQ(InFile(file, "000003placement0"), "(absent)");
        EXPECT_EQ(InFile(file, "ArchScoreKey0000").substr(3, 1), "2");
        EXPECT_EQ(InFile(file, "ArchScoreKey0000_backup"), arch);
        EXPECT_EQ(InFile(file, LAST_INSTALLED_VERSION_KEY), AppStartup::VersionNumber());
    }
    fs::remove_all(dir);
}

}  // namespace
