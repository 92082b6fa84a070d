#!/bin/bash
# Remakes the pictures the README shows under docs/screenshots/ (docs/screenshots/screens/ comes from
# tests/readability_test.cpp with VERSILO_SCREENSHOT_DIR). Each picture is one headless run of the
# Release binary on a fresh save directory with a fixed calendar day, so a run gives the same pictures.
#   scripts/screenshots.sh [BINARY]     (default build/release/versilo)
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${1:-build/release/versilo}
OUT=docs/screenshots
TODAY=2013-06-10
[ -x "$BIN" ] || { echo "no game binary at $BIN (build the versilo target first)" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# shot NAME "OPTIONS" : the script on stdin ends with the picture docs/screenshots/NAME.png.
shot() {
    local name=$1 opts=$2 dir="$WORK/$1"
    mkdir -p "$dir/save"
    cat > "$dir/script"
    echo "screenshot $dir/shot.png" >> "$dir/script"
    # shellcheck disable=SC2086  # the options are words on purpose
    if ! "$BIN" --headless --today "$TODAY" --save-dir "$dir/save" $opts --script "$dir/script" > "$dir/log" 2>&1; then
        echo "$name: the run failed:" >&2; cat "$dir/log" >&2; exit 1
    fi
    cp "$dir/shot.png" "$OUT/$name.png"
    echo "$OUT/$name.png"
}

# Rewrites a PNG (8-bit RGB or RGBA, as the game writes them) in greys of the same lightness.
greyscale() {
    python3 - "$1" <<'PY'
import struct, sys, zlib
path = sys.argv[1]
data = open(path, "rb").read()
pos, chunks = 8, []
while pos < len(data):
    n, kind = struct.unpack(">I4s", data[pos:pos + 8])
    chunks.append((kind, data[pos + 8:pos + 8 + n]))
    pos += 12 + n
w, h, depth, colour = struct.unpack(">IIBB", chunks[0][1][:10])
assert depth == 8 and colour in (2, 6), "an 8-bit RGB or RGBA picture"
bpp = 3 if colour == 2 else 4
raw = zlib.decompress(b"".join(c for k, c in chunks if k == b"IDAT"))
stride, out, prev = w * bpp, bytearray(), bytearray(w * bpp)
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b, c = prev[i], prev[i - bpp] if i >= bpp else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    prev = line
    out.append(0)
    for x in range(w):
        r, g, b = line[x * bpp:x * bpp + 3]
        out.append((299 * r + 587 * g + 114 * b + 500) // 1000)
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 0, 0, 0, 0))
open(path, "wb").write(png + chunk(b"IDAT", zlib.compress(bytes(out), 9)) + chunk(b"IEND", b""))
PY
}

WIDE="--size 1280x720"
FOURTHREE="--size 1024x768"
PORTRAIT="--size 360x640 --density 2"
PHONE="--size 360x640"

# One key line per letter of the word.
keys() { local s=$1 i; for ((i = 0; i < ${#s}; i++)); do echo "key ${s:i:1}"; done; }

# Leaves the welcome of a first start and stands on the title screen.
TITLE=$'frames 2\ntap whatsNewOKButton\nwait 0.6'
# The first starter puzzle ("Forgive"), its start dialog closed. Its grid reads FORGIVE / AND / FORGET.
START=$'frames 2\ntap startDialogStartPuzzleButton\nwait 0.6'

# --- the title screen ---
shot title-welcome "$WIDE" <<< $'frames 2\nwait 0.8'
shot title-screen "$WIDE" <<< "$TITLE"
shot title-screen-4x3 "$FOURTHREE" <<< "$TITLE"
shot title-credits "$WIDE" <<< "$TITLE"$'\ntap aboutUsButton\nwait 4'
# The maker with a puzzle made from a typed quotation.
MAKER="$TITLE"$'\ntap makePuzzleButton\nwait 0.6\ntap makerTextField\ntype "Well begun is half done."'
MAKER+=$'\ntap makerAnswerField\ntype Aristotle\ntap makeButton\nwait 0.3'
shot maker "$WIDE" <<< "$MAKER"
# The statistics after "Forgive" has been solved from the browser, so they hold a solution and a time.
SOLVED_ONE="$TITLE"$'\ntap browseButton\nwait 0.6\ntap PuzzleListing00\nwait 0.8\n'"$START"$'\n'"$(keys FORGIVEANDFORGETCERVANTES)"
SOLVED_ONE+=$'\nwait 7\nkey Return\nwait 1.5\ntap tabBackButton\nwait 1\ntap statsButton\nwait 0.8'
shot title-stats "$WIDE" <<< "$SOLVED_ONE"
shot title-stats-portrait "$PHONE" <<< "$SOLVED_ONE"
shot title-settings "$WIDE" <<< "$TITLE"$'\ntap settingsButton\nwait 0.8'

# --- the browser ---
BROWSE="$TITLE"$'\ntap browseButton\nwait 0.6'
shot browser-starter "$WIDE" <<< "$BROWSE"
shot browser-daily "$WIDE" <<< "$BROWSE"$'\ntap tabDailyPuzzles\nwait 0.6'
shot browser-scrolled "$WIDE" <<< "$BROWSE"$'\ntap tabDailyPuzzles\nwait 0.6\npress 0.3 -0.6\nmove 0.3 -0.4\nmove 0.3 -0.2\nmove 0.3 0\nmove 0.3 0.2\nmove 0.3 0.4\nwait 0.3\nrelease\nwait 1'
shot browser-packs "$WIDE" <<< "$BROWSE"$'\ntap tabPuzzlePacks\nwait 0.6'
shot browser-open "$WIDE" <<< "$BROWSE"$'\ntap tabPuzzlePacks\nwait 0.6\ntap PuzzleListing00\nwait 1.2'
shot browser-portrait "$PORTRAIT" <<< "$BROWSE"$'\ntap tabPuzzlePacks\nwait 0.6\ntap PuzzleListing00\nwait 1.2'
shot browser-keyboard-focus "$WIDE" <<< "$BROWSE"$'\ntap tabDailyPuzzles\nwait 0.6\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nwait 0.4'

# --- a puzzle ---
HALF="$START"$'\n'"$(keys FORGIVEA)"
FLIGHT=$'tap Row01Clue02\ntap Row02Clue01'
SOLVED="$START"$'\n'"$(keys FORGIVEANDFORGET)"$'\nwait 1.6\n'"$(keys CERV)"$'\nwait 0.6'
for s in "$WIDE|" "$FOURTHREE|-4x3"; do
    opts=${s%|*}; suffix=${s#*|}
    shot "puzzle-before$suffix" "$opts --puzzle 0" <<< "$START"
    shot "puzzle-during$suffix" "$opts --puzzle 0" <<< "$HALF"$'\nwait 1.2\n'"$FLIGHT"
    shot "puzzle-after$suffix" "$opts --puzzle 0" <<< "$SOLVED"
done
shot puzzle-portrait "$PORTRAIT --puzzle 0" <<< "$HALF"$'\nwait 0.6'
shot puzzle-start-dialog "$WIDE --puzzle 0" <<< $'frames 2\nwait 0.8'
shot puzzle-powerup-prompt "$WIDE --puzzle 0" <<< "$HALF"$'\nwait 0.6\ntap hintButton\nwait 0.8'
shot puzzle-keyboard "$WIDE --puzzle 0" <<< "$START"$'\n'"$(keys FORGI)"$'\nwait 0.6'
shot puzzle-victory-countup "$WIDE --puzzle 0" <<< "$START"$'\n'"$(keys FORGIVEANDFORGETCERVANTES)"$'\nwait 2.2'
shot puzzle-victory-share "$WIDE --puzzle 0" <<< "$START"$'\n'"$(keys FORGIVEANDFORGETCERVANTES)"$'\nwait 7\ntap shareButton\nwait 0.3'

# A wrong E in the top row, then the inspector (its question answered with OK).
WRONG="$START"$'\n'"$(keys FORGEV)"$'\nwait 0.6\ntap inspectorButton\nwait 0.6\nkey Return\nwait 3'
shot puzzle-wrong-letters-marked "$WIDE --puzzle 0" <<< "$WRONG"
# The same board with the F of the bottom row's pile held over the row's first cell, then made grey.
shot puzzle-marks-greyscale "$WIDE --puzzle 0" <<< "$WRONG"$'\npress -0.572 -0.246\nmove -0.4 -0.246\nmove -0.2 -0.246\nmove 0 -0.246\nmove 0.052 -0.246\nwait 0.4'
greyscale "$OUT/puzzle-marks-greyscale.png"

# --- help ---
shot help "$WIDE" <<< "$TITLE"$'\ntap helpButton\nwait 1.2'
shot help-portrait "$PORTRAIT" <<< "$TITLE"$'\ntap helpButton\nwait 1.2'
