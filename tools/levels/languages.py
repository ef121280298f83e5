"""Word lists of the seven level languages, read from the Debian word-list packages.

Each language has its own alphabet (lower case, with its upper-case form) and one source file. A word is kept when it
is written in lower case with letters of that alphabet only (so proper names, abbreviations and words with foreign
letters are dropped); it is then upper-cased with the language's own rules (Turkish i -> İ and ı -> I; German ß
becomes SS). The C++ validator (_Game/Levels/LevelLanguage.cpp) holds the same tables; the tests check one against the
other by validating the generated sets.
"""

import math
import os

# Lower-case letters and their upper-case forms, in the same order. A letter whose upper-case form is longer than one
# character (German ß) is listed in SPECIAL instead.
LANGUAGES = {
    "EN": {
        "source": ("plain", "/usr/share/dict/american-english"),
        "lower": "abcdefghijklmnopqrstuvwxyz",
        "upper": "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
        "vowels": "aeiouy",
    },
    "FR": {
        "source": ("plain", "/usr/share/dict/french"),
        "lower": "abcdefghijklmnopqrstuvwxyzàâæçéèêëîïôœùûüÿ",
        "upper": "ABCDEFGHIJKLMNOPQRSTUVWXYZÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸ",
        "vowels": "aeiouyàâæéèêëîïôœùûüÿ",
    },
    "DE": {
        "source": ("plain", "/usr/share/dict/ngerman"),
        "lower": "abcdefghijklmnopqrstuvwxyzäöü",
        "upper": "ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ",
        "vowels": "aeiouyäöü",
        "special": {"ß": "SS"},
    },
    "IT": {
        "source": ("plain", "/usr/share/dict/italian"),
        "lower": "abcdefghilmnopqrstuvzàèéìòù",
        "upper": "ABCDEFGHILMNOPQRSTUVZÀÈÉÌÒÙ",
        "vowels": "aeiouàèéìòù",
    },
    "RU": {
        "source": ("hunspell", "/usr/share/hunspell/ru_RU"),
        "lower": "абвгдеёжзийклмнопрстуфхцчшщъыьэюя",
        "upper": "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
        "vowels": "аеёиоуыэюя",
    },
    "ES": {
        "source": ("plain", "/usr/share/dict/spanish"),
        "lower": "abcdefghijklmnopqrstuvwxyzáéíñóúü",
        "upper": "ABCDEFGHIJKLMNOPQRSTUVWXYZÁÉÍÑÓÚÜ",
        "vowels": "aeiouáéíóúü",
    },
    "TR": {
        "source": ("hunspell", "/usr/share/hunspell/tr_TR"),
        "lower": "abcçdefgğhıijklmnoöprsştuüvyz",
        "upper": "ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ",
        "vowels": "aeıioöuü",
    },
}


def _hunspell_encoding(aff_path):
    """The character set a hunspell dictionary declares on its "SET" line (ISO8859-1 when it declares none)."""
    with open(aff_path, "rb") as f:
        for raw in f:
            line = raw.decode("ascii", errors="replace").strip()
            if line.startswith("SET "):
                return line.split()[1]
    return "ISO8859-1"


def _raw_entries(source):
    """(word, has affix flags) for every entry of a list; plain lists have no flags."""
    kind, path = source
    if kind == "plain":
        with open(path, "rb") as f:
            text = f.read().decode("utf-8")
        return [(line, False) for line in text.split("\n")]
    encoding = _hunspell_encoding(path + ".aff")
    with open(path + ".dic", "rb") as f:
        text = f.read().decode(encoding)
    lines = text.split("\n")[1:]  # the first line is the entry count
    # An entry is a stem, optionally followed by "/" and its affix flags; the stem alone is the word.
    return [(line.split("/", 1)[0].strip(), "/" in line) for line in lines]


def _excluded(code):
    """The words never placed in a grid (excluded/<code>.txt): exact words, and prefixes written with a final "*"."""
    exact, prefixes = set(), []
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "excluded", code + ".txt")
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.strip()
                if not line or line.startswith("#"):
                    continue
                if line.endswith("*"):
                    prefixes.append(line[:-1])
                else:
                    exact.add(line)
    return exact, tuple(prefixes)


class Language:
    def __init__(self, code):
        spec = LANGUAGES[code]
        self.code = code
        self.upper_of = dict(zip(spec["lower"], spec["upper"]))
        self.upper_of.update(spec.get("special", {}))
        self.alphabet = sorted(set("".join(self.upper_of.values())))
        self.vowels = set(spec["vowels"])

    def to_upper(self, word):
        """The word in upper case, or None when it is not a lower-case word of this alphabet."""
        out = []
        for ch in word:
            up = self.upper_of.get(ch)
            if up is None:
                return None
            out.append(up)
        return "".join(out)

    def grid_words(self, min_len=4, max_len=15):
        """The words the generator places, upper-cased, sorted, without repeats: lower-case words of this alphabet
        with min_len..max_len letters. Left out as well, because they are most often abbreviations written in lower
        case: words without a vowel ("hwy", "стр"); in a hunspell dictionary, the entries without affix flags, which
        are mostly abbreviations ("акад", "соотв"), inflected forms ("edibinin") or odd stems (indeclinable words go
        with them), so that the grids hold base words. And the words listed in excluded/<code>.txt. The validator accepts
        every word of the list, so it checks a superset of these."""
        exact, prefixes = _excluded(self.code)
        entries = _raw_entries(LANGUAGES[self.code]["source"])
        hunspell = LANGUAGES[self.code]["source"][0] == "hunspell"
        words = set()
        for raw, has_flags in entries:
            up = self.to_upper(raw) if raw else None
            if not up or not (min_len <= len(up) <= max_len):
                continue
            if not any(ch in self.vowels for ch in raw):
                continue
            if hunspell and not has_flags:
                continue
            if raw in exact or raw.startswith(prefixes):
                continue
            words.add(up)
        return sorted(words)


def rank_by_ease(words):
    """Words grouped by length, each group ordered from easy to hard.

    The lists carry no word frequencies, so ease is estimated from the letters: a word made of the letters that are
    common in its language ranks before one with rare letters (mean of -log letter frequency; ties by the word)."""
    counts = {}
    for w in words:
        for ch in w:
            counts[ch] = counts.get(ch, 0) + 1
    total = sum(counts.values())
    cost = {ch: -math.log(n / total) for ch, n in counts.items()}
    by_len = {}
    for w in words:
        by_len.setdefault(len(w), []).append(w)
    for length, group in by_len.items():
        group.sort(key=lambda w: (sum(cost[ch] for ch in w) / len(w), w))
    return by_len
