#!/usr/bin/env python3
"""Builds the language model that `quirvel-cli knacken` carries compiled in.

The model is one block of bytes (its layout is documented in language_model.h):
letter-trigram costs from running German and English text, a Bloom
filter of German and English word forms, case-folded, and per language a
hashed table of how often the commonest of those forms occur in the running
text, for the word segmentation. The generator writes it
as a C++ source file that defines the bytes, or as the plain bytes (--binary)
for tests that look into a model made from a tiny word list.

Word lists are files with one word per line. Running text comes from files
or from the manual pages of a Debian package (--*-text-package), whose roff
markup is stripped; code examples are left out.
"""
import argparse
import collections
import gzip
import math
import random
import re
import struct
import subprocess
import sys

MAGIC = b"QSM2"
CLASSES = 32
BOUNDARY = 0
DIGIT = 31
BLOOM_BITS_LOG2 = 23
BLOOM_HASHES = 8
COST_SCALE = 8  # a cost is -log2(probability) in eighths of a bit
COST_MAX = 255
CALIBRATION_WORDS = 200_000
FREQUENCY_SLOTS_LOG2 = 14
FREQUENCY_WORDS = 1 << (FREQUENCY_SLOTS_LOG2 - 1)  # at most half the slots filled
FINGERPRINT_BITS = 12
FREQUENCY_CLASSES = 15  # class k: a cost of k + 3 bits
FREQUENCY_MIX = 0x9E3779B97F4A7C15
TABLES = ("stream", "words", "de_stream", "de_words", "en_stream", "en_words")

FOLDED = {"ä": 27, "ö": 28, "ü": 29, "ß": 30}


def letter_class(character):
    """The class of one cipher-alphabet character, or None outside it."""
    if character.isascii() and character.isalpha():
        return ord(character.lower()) - ord("a") + 1
    if "0" <= character <= "9":
        return DIGIT
    if character in "ÄÖÜäöüß":
        return FOLDED[character.lower()]
    return None


CLASS_OF = {c: letter_class(c) for c in map(chr, range(256)) if letter_class(c) is not None}


def runs_of_letters(text):
    """The maximal runs of cipher-alphabet characters, as lists of classes."""
    run = []
    for character in text:
        cls = CLASS_OF.get(character)
        if cls is None:
            if run:
                yield run
            run = []
        else:
            run.append(cls)
    if run:
        yield run


ROFF_ESCAPES = {
    ":a": "ä", ":o": "ö", ":u": "ü", ":A": "Ä", ":O": "Ö", ":U": "Ü", "ss": "ß",
    "em": " ", "en": " ", "hy": "-", "aq": "'", "dq": '"', "lq": '"', "rq": '"',
}


def strip_roff(source):
    """The running text of a manual page: requests dropped (their arguments
    kept where they are text), escapes resolved, examples left out."""
    lines = []
    in_example = False
    for line in source.splitlines():
        if line.startswith((".", "'")):
            request = line[1:].split(None, 1)
            name = request[0] if request else ""
            if name in ("nf", "EX"):
                in_example = True
            elif name in ("fi", "EE"):
                in_example = False
            if name in ("B", "I", "BR", "RB", "IR", "RI", "BI", "IB", "SH", "SS", "SM") and len(request) > 1:
                line = request[1].replace('"', " ")
            else:
                continue
        if in_example:
            continue
        line = re.sub(r'\\".*', "", line)
        line = re.sub(r"\\f(\(..|\[[^]]*\]|.)", "", line)
        line = re.sub(r"\\\((..)", lambda m: ROFF_ESCAPES.get(m.group(1), " "), line)
        line = re.sub(r"\\\[([^]]*)\]", lambda m: ROFF_ESCAPES.get(m.group(1), " "), line)
        line = re.sub(r"\\[*n]\(..|\\[*n].", " ", line)
        line = re.sub(r"\\-", "-", line)
        line = re.sub(r"\\.", "", line)
        lines.append(line)
    return "\n".join(lines)


def read_text_file(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt", encoding="utf-8", errors="replace") as file:
        text = file.read()
    return strip_roff(text) if re.search(r"\.\d\w*(\.gz)?$", path) else text


def manual_pages_of(package):
    listing = subprocess.run(["dpkg-query", "-L", package], check=True, capture_output=True, text=True).stdout
    return sorted(path for path in listing.splitlines() if "/man/" in path and path.endswith(".gz"))


def costs_from_counts(counts, contexts):
    """Costs of each trigram given its two-class context, add-half smoothed
    over the 31 classes that can follow."""
    table = bytearray(CLASSES ** 3)
    for index in range(CLASSES ** 3):
        context = index >> 5
        probability = (counts[index] + 0.5) / (contexts[context] + 0.5 * (CLASSES - 1))
        table[index] = min(COST_MAX, round(-math.log2(probability) * COST_SCALE))
    return table


class TrigramCounter:
    def __init__(self):
        self.counts = collections.Counter()

    def add_stream(self, classes):
        self.counts.update(a << 10 | b << 5 | c for a, b, c in zip(classes, classes[1:], classes[2:]))

    def add_word(self, classes):
        self.add_stream([BOUNDARY, BOUNDARY] + classes + [BOUNDARY])

    def table(self):
        counts = [self.counts[i] for i in range(CLASSES ** 3)]
        contexts = [sum(counts[i:i + CLASSES]) for i in range(0, CLASSES ** 3, CLASSES)]
        return costs_from_counts(counts, contexts)


def merged(first, second):
    both = TrigramCounter()
    both.counts = first.counts + second.counts
    return both


def average_cost(table, sequences):
    """The mean cost per trigram of `sequences` (lists of padded classes)."""
    total = count = 0
    for classes in sequences:
        total += sum(table[a << 10 | b << 5 | c] for a, b, c in zip(classes, classes[1:], classes[2:]))
        count += max(len(classes) - 2, 0)
    return total / max(count, 1)


def fnv1a(classes):
    value = 0xCBF29CE484222325
    for cls in classes:
        value ^= cls
        value = (value * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return value


def bloom_positions(classes):
    value = fnv1a(classes)
    first = value & 0xFFFFFFFF
    step = (value >> 32) | 1
    mask = (1 << BLOOM_BITS_LOG2) - 1
    return [(first + i * step) & mask for i in range(BLOOM_HASHES)]


def frequency_slot(classes):
    """The first slot and the fingerprint of a word in a frequency table."""
    mixed = (fnv1a(classes) * FREQUENCY_MIX) & 0xFFFFFFFFFFFFFFFF
    slot = mixed >> (64 - FREQUENCY_SLOTS_LOG2)
    fingerprint = (mixed >> (64 - FREQUENCY_SLOTS_LOG2 - FINGERPRINT_BITS)) & ((1 << FINGERPRINT_BITS) - 1)
    return slot, fingerprint


def frequency_table(runs, forms):
    """The cost class of the commonest word forms of a language's running
    text: round(-log2 of its share of the text's words) - 3, from 1 to 15,
    beside a fingerprint, in open addressing with linear probing; 0 is an
    empty slot. Forms the word list lacks (command names, options) stay out."""
    counts = collections.Counter(tuple(run) for run in runs if tuple(run) in forms)
    total = max(len(runs), 1)
    slots = [0] * (1 << FREQUENCY_SLOTS_LOG2)
    for form, count in sorted(counts.items(), key=lambda item: (-item[1], item[0]))[:FREQUENCY_WORDS]:
        cost_class = max(1, round(-math.log2(count / total)) - 3)
        if cost_class > FREQUENCY_CLASSES:
            break
        slot, fingerprint = frequency_slot(form)
        while slots[slot]:
            slot = (slot + 1) & ((1 << FREQUENCY_SLOTS_LOG2) - 1)
        slots[slot] = fingerprint << 4 | cost_class
    return struct.pack(f"<{len(slots)}H", *slots)


def word_forms(paths):
    """The case-folded word forms of the word lists; a form with an
    apostrophe or hyphen counts by its parts, as the cipher's text shows them."""
    forms = set()
    for path in paths:
        with open(path, encoding="utf-8") as file:
            for line in file:
                for run in runs_of_letters(line.strip()):
                    if len(run) >= 2 and DIGIT not in run:
                        forms.add(tuple(run))
    return forms


def bloom_filter(forms):
    bits = bytearray(1 << (BLOOM_BITS_LOG2 - 3))
    for form in sorted(forms):
        for position in bloom_positions(form):
            bits[position >> 3] |= 1 << (position & 7)
    return bits


def language_tables(texts):
    """The stream and word tables of one language, and its running text's
    letter runs for calibration."""
    stream, words = TrigramCounter(), TrigramCounter()
    runs = []
    for text in texts:
        text_runs = list(runs_of_letters(text))
        stream.add_stream([cls for run in text_runs for cls in run])
        for run in text_runs:
            words.add_word(run)
        runs.extend(text_runs)
    return stream, words, runs


def calibration(table, runs, padded):
    """Mean costs per trigram of the language's own text and of the same
    letters shuffled, in hundredths: the two ends of the score's scale. The
    first words of the text are plenty for a mean."""
    runs = runs[:CALIBRATION_WORDS]
    letters = [cls for run in runs for cls in run]
    shuffled = letters[:]
    random.Random(1).shuffle(shuffled)
    if padded:
        def words_of(stream):
            result, start = [], 0
            for run in runs:
                result.append([BOUNDARY, BOUNDARY] + stream[start:start + len(run)] + [BOUNDARY])
                start += len(run)
            return result
        genuine, random_text = words_of(letters), words_of(shuffled)
    else:
        genuine, random_text = [letters], [shuffled]
    return round(average_cost(table, genuine) * 100), round(average_cost(table, random_text) * 100)


def build_model(german_words, english_words, german_texts, english_texts):
    de_stream, de_words, de_runs = language_tables(german_texts)
    en_stream, en_words, en_runs = language_tables(english_texts)
    tables = {
        "stream": merged(de_stream, en_stream).table(), "words": merged(de_words, en_words).table(),
        "de_stream": de_stream.table(), "de_words": de_words.table(),
        "en_stream": en_stream.table(), "en_words": en_words.table(),
    }
    calibrations = []
    for name in TABLES[2:]:
        runs = de_runs if name.startswith("de") else en_runs
        calibrations.extend(calibration(tables[name], runs, name.endswith("words")))
    german_forms, english_forms = word_forms(german_words), word_forms(english_words)
    forms = german_forms | english_forms
    header = MAGIC + struct.pack("<5I", BLOOM_BITS_LOG2, BLOOM_HASHES, len(TABLES), len(forms),
                                 FREQUENCY_SLOTS_LOG2)
    header += struct.pack("<8I", *calibrations)
    return (header + b"".join(tables[name] for name in TABLES) + bloom_filter(forms) +
            frequency_table(de_runs, german_forms) + frequency_table(en_runs, english_forms))


def as_cpp(model):
    lines = [
        "// Made by finder/make_language_model.py at build time; do not edit.",
        "#include <cstddef>",
        "namespace quirvel::finder {",
        "extern const unsigned char language_model_bytes[];",
        "extern const std::size_t language_model_size;",
        f"alignas(8) const unsigned char language_model_bytes[] =",
    ]
    # A string literal compiles far faster than an initializer list of numbers.
    for start in range(0, len(model), 64):
        chunk = model[start:start + 64]
        lines.append('    "' + "".join(f"\\x{byte:02x}" for byte in chunk) + '"')
    lines[-1] += ";"
    lines.append(f"const std::size_t language_model_size = {len(model)};")
    lines.append("}  // namespace quirvel::finder")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--german-words", action="append", default=[], metavar="FILE")
    parser.add_argument("--english-words", action="append", default=[], metavar="FILE")
    parser.add_argument("--german-text", action="append", default=[], metavar="FILE")
    parser.add_argument("--english-text", action="append", default=[], metavar="FILE")
    parser.add_argument("--german-text-package", action="append", default=[], metavar="PACKAGE")
    parser.add_argument("--english-text-package", action="append", default=[], metavar="PACKAGE")
    parser.add_argument("--binary", action="store_true", help="write the bytes, not C++")
    parser.add_argument("--class-map", action="store_true",
                        help="print each letter's code point and class, in hex and decimal, and stop")
    parser.add_argument("output", nargs="?")
    arguments = parser.parse_args()
    if arguments.class_map:
        for character, cls in CLASS_OF.items():
            print(f"{ord(character):04X} {cls}")
        return
    if arguments.output is None:
        parser.error("the output file is needed")

    german_files = arguments.german_text + [p for pkg in arguments.german_text_package for p in manual_pages_of(pkg)]
    english_files = arguments.english_text + [p for pkg in arguments.english_text_package for p in manual_pages_of(pkg)]
    if not german_files or not english_files:
        sys.exit("make_language_model.py: running German and English text is needed")
    model = build_model(arguments.german_words, arguments.english_words,
                        [read_text_file(p) for p in german_files],
                        [read_text_file(p) for p in english_files])
    if arguments.binary:
        with open(arguments.output, "wb") as file:
            file.write(model)
    else:
        with open(arguments.output, "w", encoding="ascii") as file:
            file.write(as_cpp(model))


if __name__ == "__main__":
    main()
