#!/usr/bin/python3
"""Makes the level sets listed in sets.json (run through scripts/make-levels).

    make_levels.py                 writes every set
    make_levels.py --only NAME     writes one set
    make_levels.py --check         regenerates every set in memory and compares it byte for byte with the file
    make_levels.py --bench 9x9 50  levels per second for one board size
    make_levels.py --stats         per set: levels per board size and the share of squares that are letters

A set is a function of its entry in sets.json (language, seed, level count) and of the installed word list: level n
is made with its own random generator seeded from (seed, n) and avoids words the levels before it have used twice,
so a set's first levels do not change when it grows.

Level n follows the difficulty curve in plan(): small boards with several pieces on the board at the start first;
larger boards, fewer opened pieces, longer and rarer words later. The first square 9x9 board comes at level 9 and the
first 12x12 at level 24, so that the messages keyed to those sizes are reached early.
"""

import argparse
import json
import os
import random
import sys
import time

sys.dont_write_bytecode = True  # leave no cache files in the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from crossword import WordIndex, fill  # noqa: E402
from languages import Language, rank_by_ease  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# Letter rows x letter columns of every board the gameplay size table has sizes for.
SIZES = ["6x6", "9x6", "6x9", "9x9", "12x9", "9x12", "12x12", "15x15"]

# Size mix by stage: (first level of the stage, {size: weight}).
STAGES = [
    (1, {"6x6": 3, "9x6": 1, "6x9": 1}),
    (9, {"6x6": 1, "9x6": 2, "6x9": 2, "9x9": 3}),
    (24, {"9x6": 1, "6x9": 1, "9x9": 3, "12x9": 2, "9x12": 2, "12x12": 3}),
    (60, {"9x9": 2, "12x9": 2, "9x12": 2, "12x12": 4, "15x15": 2}),
    (150, {"9x9": 1, "12x9": 2, "9x12": 2, "12x12": 4, "15x15": 3}),
]
# Levels whose size is fixed: the tutorial and first levels, and the first square board of each larger size.
FIXED = {1: "6x6", 2: "6x6", 3: "6x6", 4: "6x6", 5: "9x6", 7: "6x9", 9: "9x9", 24: "12x12", 60: "15x15"}

# The full deck, by the board's longer side in pieces: the most pieces a row holds within a 375-unit wide screen, and
# the most rows its height holds (deck cells 92.6/74.1/58.7/36.6 units with their spacing, heights 180/200/210/242).
# Levels open enough pieces for the rest to fit.
DECK_ROW = {2: 3, 3: 4, 4: 5, 5: 6}
DECK_ROWS = {2: 1, 3: 2, 4: 3, 5: 5}

# Word tiers: the share of each length's words (easy first) a level may use, and the longest word.
TIERS = [(0.30, 7), (0.65, 10), (1.00, 15)]


def stage_weights(n):
    weights = STAGES[0][1]
    for first, w in STAGES:
        if n >= first:
            weights = w
    return weights


def plan(n, rng):
    """Board size, word tier and share of opened pieces of level n."""
    if n in FIXED:
        size = FIXED[n]
    else:
        weights = stage_weights(n)
        pool = [s for s in SIZES if s in weights]
        size = rng.choices(pool, [weights[s] for s in pool])[0]
    tier = 0 if n < 40 else 1 if n < 120 else 2
    progress = min(1.0, (n - 1) / 200.0)
    opened_share = 0.34 - 0.26 * progress
    return size, tier, opened_share


def piece_texts(rows):
    """Texts of the 3x3 pieces, numbered column-major (down the first piece column, then the next)."""
    r3, c3 = len(rows) // 3, len(rows[0]) // 3
    texts = []
    for k in range(r3 * c3):
        pr, pc = k % r3, k // r3
        texts.append("".join(rows[3 * pr + i][3 * pc + j] for i in range(3) for j in range(3)))
    return texts


def split_rows(items, width):
    """Rows of at most `width` items, as even as possible, longer rows first."""
    count = -(-len(items) // width)
    base, extra = divmod(len(items), count)
    out, at = [], 0
    for r in range(count):
        n = base + (1 if r < extra else 0)
        out.append(items[at:at + n])
        at += n
    return out


def layout_text(rows):
    return ";".join(",".join(str(i) for i in row) for row in rows)


# How many levels of a set may use the same word.
WORD_REUSE = 2


class WornWords:
    """The words a set has used WORD_REUSE times already."""

    def __init__(self):
        self.counts = {}

    def __contains__(self, word):
        return self.counts.get(word, 0) >= WORD_REUSE

    def add_all(self, words):
        for w in words:
            self.counts[w] = self.counts.get(w, 0) + 1


# Level 1 is the guided first level: its forced placements default to pieces 0 and 1, so both start in the deck.
TUTORIAL_PIECES = (0, 1)
# The first level with 9 or more letter rows introduces hints: without a set-specific setting its first hint shows
# character 1 of piece 1, so that piece starts in the deck and that character is a letter.
HINT_LETTER = (1, 1)


def make_level(n, seed, index, worn, size=None, first_tall=False):
    """Level n of a set, avoiding the words in `worn` (which it then adds its own words to); `size` replaces the
    planned board size (for timing one size); `first_tall` says that no earlier level has 9 or more letter rows."""
    rng = random.Random(seed * 1000003 + n)
    planned, tier, opened_share = plan(n, rng)
    size = size or planned
    rows, cols = (int(v) for v in size.split("x"))
    share, max_len = TIERS[tier]
    keep, letter = (), None
    if n == 1:
        keep = TUTORIAL_PIECES
    elif first_tall and rows >= 9:
        keep, letter = (HINT_LETTER[0],), HINT_LETTER

    def limit(length):
        words = index.by_len.get(length, [])
        return max(1, int(len(words) * share))

    best = None
    for attempt in range(8):
        grid = fill(rows, cols, index, limit, 4, min(max_len, max(rows, cols)), rng, worn)
        text_rows = grid.text_rows()
        texts = piece_texts(text_rows)
        blank = [k for k, t in enumerate(texts) if set(t) == {"."}]
        seen, dups = {}, []
        for k, t in enumerate(texts):
            if t in seen:
                dups.append(k)
            else:
                seen[t] = k
        forced = sorted(set(blank) | set(dups))
        unmet = any(k in forced for k in keep) or (letter is not None and texts[letter[0]][letter[1]] == ".")
        key = (unmet, len(forced), -grid.letter_count())
        if best is None or key < best[0]:
            best = (key, text_rows, texts, forced, grid.words)
        if not forced and not unmet:
            break
    _, text_rows, texts, forced, words = best
    worn.add_all(words)

    pieces = len(texts)
    side = max(rows, cols) // 3
    fewest = max(1, pieces - DECK_ROW[side] * DECK_ROWS[side])
    want = max(fewest, round(pieces * opened_share))
    want = min(want, pieces - 2)
    opened = list(forced)
    others = [k for k in range(pieces) if k not in opened and k not in keep]
    rng.shuffle(others)
    while len(opened) < want and others:
        opened.append(others.pop())
    opened.sort()
    movable = [k for k in range(pieces) if k not in opened]

    full = movable[:]
    rng.shuffle(full)
    two = movable[:]
    rng.shuffle(two)
    de = split_rows(full, DECK_ROW[side])
    de1 = [two] if len(two) <= 4 else [two[:-(-len(two) // 2)], two[-(-len(two) // 2):]]

    hardness = len(movable) + 4 * tier
    df = 0 if hardness < 12 else 1 if hardness < 22 else 2
    return {
        "i": n,
        "df": df,
        "di": f"{rows}x{cols}",
        "ope": ",".join(str(k) for k in opened),
        "de": layout_text(de),
        "de1": layout_text(de1),
        "da": "|".join(text_rows),
    }


def set_text(levels):
    lines = [json.dumps(level, ensure_ascii=False, separators=(",", ":")) for level in levels]
    return '{"ls":[\n' + ",\n".join(lines) + "\n]}\n"


_INDEXES = {}


def word_index(code):
    if code not in _INDEXES:
        _INDEXES[code] = WordIndex(rank_by_ease(Language(code).grid_words()))
    return _INDEXES[code]


def make_set(entry):
    """The text of one set. An entry with "sizes" takes its board sizes from that list in turn (fixture sets)."""
    index = word_index(entry["language"])
    sizes = entry.get("sizes")
    worn = WornWords()
    levels = []
    for n in range(1, entry["levels"] + 1):
        first_tall = all(int(level["di"].split("x")[0]) < 9 for level in levels)
        size = sizes[(n - 1) % len(sizes)] if sizes else None
        levels.append(make_level(n, entry["seed"], index, worn, size, first_tall))
    return set_text(levels)


def load_sets():
    with open(os.path.join(HERE, "sets.json"), encoding="utf-8") as f:
        return json.load(f)["sets"]


def bench(size, count):
    """Times `count` levels of one size, made as levels 120 onwards of an English set (all words allowed)."""
    index = word_index("EN")
    start = time.perf_counter()
    worn = WornWords()
    levels = [make_level(120 + n, 1, index, worn, size) for n in range(count)]
    spent = time.perf_counter() - start
    cells = sum(len(level["da"].replace("|", "")) for level in levels)
    letters = sum(len(level["da"].replace("|", "").replace(".", "")) for level in levels)
    print(f"{size}: {count / spent:.1f} levels/s, letters {letters / cells:.0%}")


def stats():
    sizes = SIZES
    print("| set | " + " | ".join(sizes) + " | letters | blank pieces opened |")
    print("|---|" + "---|" * (len(sizes) + 2))
    for entry in load_sets():
        with open(os.path.join(ROOT, entry["path"]), encoding="utf-8") as f:
            levels = json.load(f)["ls"]
        per = {s: 0 for s in sizes}
        cells = letters = blank = 0
        for level in levels:
            per[level["di"]] += 1
            da = level["da"].replace("|", "")
            cells += len(da)
            letters += len(da) - da.count(".")
            blank += sum(set(t) == {"."} for t in piece_texts(level["da"].split("|")))
        row = " | ".join(str(per[s]) for s in sizes)
        print(f"| {entry['name']} | {row} | {letters / cells:.1%} | {blank} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare regenerated sets with the files")
    parser.add_argument("--only", action="append", help="set name (repeatable)")
    parser.add_argument("--bench", nargs=2, metavar=("SIZE", "COUNT"))
    parser.add_argument("--stats", action="store_true", help="figures of the written sets")
    args = parser.parse_args()
    if args.stats:
        stats()
        return 0
    if args.bench:
        bench(args.bench[0], int(args.bench[1]))
        return 0
    failed = 0
    for entry in load_sets():
        if args.only and entry["name"] not in args.only:
            continue
        path = os.path.join(ROOT, entry["path"])
        text = make_set(entry).encode("utf-8")
        if args.check:
            with open(path, "rb") as f:
                same = f.read() == text
            print(f"{entry['name']}: {'same' if same else 'DIFFERENT'}")
            failed += 0 if same else 1
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(text)
            print(f"{entry['name']}: {entry['levels']} levels -> {entry['path']}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
