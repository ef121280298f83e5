"""Word lists of the seven level languages, read from the Debian word-list packages.

Each language has its own alphabet (lower case, with its upper-case form) and one source file. A word is kept when it
is written in lower case with letters of that alphabet only (so proper names, abbreviations and words with foreign
letters are dropped); it is then upper-cased with the language's own rules (Turkish i -> İ and ı -> I; German ß
becomes SS). The C++ validator (_Game/Levels/LevelLanguage.cpp) holds the same tables; the tests check one against the
other by validating the generated sets.
"""

import math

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


def _raw_words(source):
    kind, path = source
    if kind == "plain":
        with open(path, "rb") as f:
            text = f.read().decode("utf-8")
        return text.split("\n")
    encoding = _hunspell_encoding(path + ".aff")
    with open(path + ".dic", "rb") as f:
        text = f.read().decode(encoding)
    lines = text.split("\n")[1:]  # the first line is the entry count
    # An entry is a stem, optionally followed by "/" and its affix flags; the stem alone is the word.
    return [line.split("/", 1)[0].strip() for line in lines]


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

    def load_words(self, min_len=2, max_len=15):
        """Every kept word, upper-cased, as a sorted list without repeats. For placing in grids: a word without a
        vowel is most often an abbreviation written in lower case ("стр", "hwy"), so those are left out here; the
        validator accepts every word of the list."""
        words = set()
        for raw in _raw_words(LANGUAGES[self.code]["source"]):
            up = self.to_upper(raw) if raw else None
            if up and min_len <= len(up) <= max_len and any(ch in self.vowels for ch in raw):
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
