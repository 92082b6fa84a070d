// Fuzzes the key store file reader with any bytes as prefs.sqlite3 in a writable save directory:
// the store either reads the file, or renames it aside and starts empty, or renames it aside and
// writes what it read into a new file, never refusing to play on it; whatever it read, a save afterwards succeeds and a second open reads back what was saved
// (damage never leaves a file the game can no longer save into).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/KeyStore.h"
#include "core/Log.h"

namespace {

namespace fs = std::filesystem;

void Expect(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "store file fuzzer: %s\n", what);
    std::abort();
}

const fs::path& SaveDir() {
    static const fs::path dir = [] {
        char tmpl[] = "/tmp/versilo-store-fuzz-XXXXXX";
        const char* made = mkdtemp(tmpl);
        Expect(made != nullptr, "no temporary directory");
        return fs::path(made);
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (vl::SetLogSink([](const std::string&) {}), true);
    (void)quiet;
    const fs::path& dir = SaveDir();
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    {
        std::ofstream out(dir / "prefs.sqlite3", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    std::map<std::string, vl::KeyStore::Value> held;
    {
        vl::KeyStore store;
        const vl::KeyStore::OpenResult r = store.Open(dir.string());
        Expect(r == vl::KeyStore::OpenResult::Ok || r == vl::KeyStore::OpenResult::RenamedCorrupt ||
                   r == vl::KeyStore::OpenResult::RenamedRewritten,
               "a file in a writable directory left the store unable to play on it");
        if (r == vl::KeyStore::OpenResult::RenamedCorrupt) Expect(store.All().empty(), "a renamed file's values were kept");
        store.SetInt("numCurrency", 250);
        store.SetFloat("000001timeElapsed", 1.5f);
        store.SetString("ArchScoreKey0000", "N0L");
        Expect(store.Save(), "a save after opening failed");
        held = store.All();
    }
    vl::KeyStore again;
    Expect(again.Open(dir.string()) == vl::KeyStore::OpenResult::Ok, "the saved file did not open as a store");
    // What this save wrote reads back; nothing else is invented. (A damaged file whose index no
    // longer matches its rows may lose a damaged row when its slot is written again.)
    for (const char* key : {"numCurrency", "000001timeElapsed", "ArchScoreKey0000"})
        Expect(again.Get(key) == held.at(key), "a value just saved reads back otherwise");
    for (const auto& [key, value] : again.All()) {
        auto it = held.find(key);
        Expect(it != held.end() && it->second == value, "the saved file reads back a value the store never held");
    }
    return 0;
}
