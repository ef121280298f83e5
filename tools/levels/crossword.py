"""Crossword-like letter grids: words read across and down, "." for a blank square.

A grid grows word by word. The first word lies across; every later word crosses at least one letter already placed,
and its other squares touch no letter sideways, and the squares just before and after it stay blank. So every run of
two or more letters, across or down, is exactly one placed word. Among the fitting placements found in one round the
one that adds the most letters and reaches the emptiest 3x3 blocks wins; the grid is done when no placement is found
for a while.

Everything random comes from the random.Random passed in, so a grid is a function of its seed and word list.
"""

import bisect

ACROSS = (0, 1)
DOWN = (1, 0)


class WordIndex:
    """Words of each length, easy first, with a look-up by (length, position, letter)."""

    def __init__(self, ranked):
        self.by_len = ranked
        self.at = {}
        for length, words in ranked.items():
            table = [dict() for _ in range(length)]
            for n, w in enumerate(words):
                for i, ch in enumerate(w):
                    table[i].setdefault(ch, []).append(n)
            self.at[length] = table

    def find(self, pattern, limit, used, rng):
        """A word fitting `pattern` (letters and None) among the first `limit` words of that length, not in `used`."""
        length = len(pattern)
        words = self.by_len.get(length)
        if not words:
            return None
        fixed = [(i, ch) for i, ch in enumerate(pattern) if ch is not None]
        best = None
        for i, ch in fixed:
            ids = self.at[length][i].get(ch, [])
            n = bisect.bisect_left(ids, limit)
            if best is None or n < best[1]:
                best = (ids, n)
        if best is None:
            ids, n = None, min(limit, len(words))
        else:
            ids, n = best
        if n == 0:
            return None
        start = rng.randrange(n)
        for k in range(min(n, 400)):
            j = (start + k) % n
            w = words[ids[j] if ids is not None else j]
            if w in used:
                continue
            if all(w[i] == ch for i, ch in fixed):
                return w
        return None


class Grid:
    def __init__(self, rows, cols):
        self.rows, self.cols = rows, cols
        self.cells = [[None] * cols for _ in range(rows)]
        # For each letter, the directions of the words it belongs to.
        self.dirs = [[set() for _ in range(cols)] for _ in range(rows)]
        self.words = []

    def blank(self, r, c):
        return not (0 <= r < self.rows and 0 <= c < self.cols) or self.cells[r][c] is None

    def slot(self, r, c, d, length):
        """The pattern of a placement starting at (r, c) in direction d, or None when it cannot take a word."""
        dr, dc = d
        er, ec = r + dr * (length - 1), c + dc * (length - 1)
        if not (0 <= r and 0 <= c and er < self.rows and ec < self.cols):
            return None
        if not self.blank(r - dr, c - dc) or not self.blank(er + dr, ec + dc):
            return None
        pattern, crossings, prev = [], 0, False
        for i in range(length):
            rr, cc = r + dr * i, c + dc * i
            ch = self.cells[rr][cc]
            if ch is not None:
                if prev or d in self.dirs[rr][cc]:
                    return None
                crossings += 1
                prev = True
            else:
                if not self.blank(rr + dc, cc + dr) or not self.blank(rr - dc, cc - dr):
                    return None
                prev = False
            pattern.append(ch)
        if crossings == length:
            return None
        return pattern, crossings

    def place(self, r, c, d, word):
        dr, dc = d
        for i, ch in enumerate(word):
            self.cells[r + dr * i][c + dc * i] = ch
            self.dirs[r + dr * i][c + dc * i].add(d)
        self.words.append(word)

    def block_letters(self):
        counts = {}
        for r in range(self.rows):
            for c in range(self.cols):
                if self.cells[r][c] is not None:
                    key = (r // 3, c // 3)
                    counts[key] = counts.get(key, 0) + 1
        return counts

    def letter_count(self):
        return sum(ch is not None for row in self.cells for ch in row)

    def text_rows(self):
        return ["".join(ch if ch is not None else "." for ch in row) for row in self.cells]


class _Taken:
    """The words a grid may not take: its own, and those `outer` holds."""

    def __init__(self, outer):
        self.words = set()
        self.outer = outer

    def __contains__(self, word):
        return word in self.words or (self.outer is not None and word in self.outer)

    def add(self, word):
        self.words.add(word)


def fill(rows, cols, index, limit, min_len, max_len, rng, taken=None, rounds=60, per_round=10, patience=30):
    """A grid of rows x cols filled with words of min_len..max_len letters taken from the first `limit(length)`
    words of each length in `index`, none of them in `taken` and none twice."""
    grid = Grid(rows, cols)
    used = _Taken(taken)
    # The first word lies across a middle row, long enough to cross many later words.
    for _ in range(50):
        length = rng.randint(max(min_len, min(max_len, cols) - 2), min(max_len, cols))
        r = rng.randrange(rows // 3, rows - rows // 3) if rows > 3 else 0
        c = rng.randint(0, cols - length)
        word = index.find([None] * length, limit(length), used, rng)
        if word:
            grid.place(r, c, ACROSS, word)
            used.add(word)
            break
    else:
        return grid
    failures = 0
    while failures < patience:
        anchors = [(r, c) for r in range(rows) for c in range(cols)
                   if grid.cells[r][c] is not None and len(grid.dirs[r][c]) == 1]
        if not anchors:
            break
        blocks = grid.block_letters()
        candidates = []
        for _ in range(rounds):
            if len(candidates) >= per_round:
                break
            ar, ac = anchors[rng.randrange(len(anchors))]
            d = DOWN if ACROSS in grid.dirs[ar][ac] else ACROSS
            side = rows if d == DOWN else cols
            hi = min(max_len, side)
            if hi < min_len:
                continue
            length = rng.randint(min_len, hi)
            offset = rng.randrange(length)
            r, c = ar - d[0] * offset, ac - d[1] * offset
            found = grid.slot(r, c, d, length)
            if found is None:
                continue
            pattern, crossings = found
            word = index.find(pattern, limit(length), used, rng)
            if word is None:
                continue
            # Each new letter counts more the emptier its 3x3 block is; reaching an empty block counts most.
            score = 2 * (crossings - 1)
            reached = set()
            for i in range(length):
                if pattern[i] is None:
                    key = ((r + d[0] * i) // 3, (c + d[1] * i) // 3)
                    have = blocks.get(key, 0)
                    score += 1 + max(0, 3 - have)
                    if have == 0:
                        reached.add(key)
            score += 4 * len(reached)
            candidates.append((score, rng.random(), r, c, d, word))
        if not candidates:
            failures += 1
            continue
        best = max(candidates)
        _, _, r, c, d, word = best
        grid.place(r, c, d, word)
        used.add(word)
        failures = 0
    _reach_empty_blocks(grid, index, limit, min_len, max_len, used, rng)
    return grid


def _reach_empty_blocks(grid, index, limit, min_len, max_len, used, rng):
    """Words into the 3x3 blocks that still have no letter, found by trying every placement that crosses a letter
    and enters such a block (the random rounds above tend to miss the last few)."""
    rows, cols = grid.rows, grid.cols
    while True:
        blocks = grid.block_letters()
        empty = [(br, bc) for bc in range(cols // 3) for br in range(rows // 3) if (br, bc) not in blocks]
        placed = False
        for br, bc in empty:
            slots = []
            for ar in range(rows):
                for ac in range(cols):
                    if grid.cells[ar][ac] is None or len(grid.dirs[ar][ac]) != 1:
                        continue
                    d = DOWN if ACROSS in grid.dirs[ar][ac] else ACROSS
                    if (d == DOWN and ac // 3 != bc) or (d == ACROSS and ar // 3 != br):
                        continue
                    for length in range(min_len, min(max_len, rows if d == DOWN else cols) + 1):
                        for offset in range(length):
                            r, c = ar - d[0] * offset, ac - d[1] * offset
                            if not any((r + d[0] * i) // 3 == br and (c + d[1] * i) // 3 == bc for i in range(length)):
                                continue
                            found = grid.slot(r, c, d, length)
                            if found is not None:
                                slots.append((r, c, d, found[0]))
            rng.shuffle(slots)
            for r, c, d, pattern in slots[:300]:
                word = index.find(pattern, limit(len(pattern)), used, rng)
                if word:
                    grid.place(r, c, d, word)
                    used.add(word)
                    placed = True
                    break
        if not placed:
            return
