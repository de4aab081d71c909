#!/usr/bin/env python3
"""Builds the UTF-8 keyword file scripts/gen_data/base/Words.Dat from the
topic sources in scripts/gen_data/words/*.txt (taken in name order), and the
map tests/conversation/line_topics.txt that tells, for every line of the
keyword file, the topic it belongs to and whether it is a negative or a
positive answer. make_base.sh then turns Words.Dat into Windows-1251.

Source syntax, one entry a line:
    # comment                      ignored, as are empty lines
    == topic                       the topic of the lines that follow
    KEY1|KEY2^Reply.;Reply.;       main lines: one line per key, each with the
                                   same replies (a final "@" marks a farewell)
    _KEY1|KEY2^Reply.;             branch lines of depth 1 (more "_" for deeper)
    -_KEY^Reply.;                  a branch line marked as a negative answer
    +_KEY^Reply.;                  ... or as a positive one, =_KEY as neither
                                   (unmarked: the mark follows from the key)
Keys are taken exactly as written between the "|" (blanks count). A key of
the form %NAME stands for the key set NAME below. The branch lines written
after a main entry follow every main line made from it, since the program
looks for a branch only below the very line that answered.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.join(HERE, "words")
TARGET = os.path.join(HERE, "base", "Words.Dat")
MAP = os.path.normpath(os.path.join(HERE, "..", "..", "tests", "conversation", "line_topics.txt"))
HEADER = "Фразы программы Собеседник"
MAX_BRANCHED_KEYS = 4
# ... or more keys, as long as their copies of the block stay this short.
BRANCH_LINES_PER_ENTRY = 300

# Answers to a yes-or-no question of the program. The negative set comes
# first in every branch, so that «нет», «не очень» or «никогда» can never
# reach a positive line; the neutral and the change-of-subject sets catch the
# common words that hold ДА before the positive set is tried.
KEY_SETS = {
    "MID": ["НЕ ЗНАЮ", "КОГДА КАК", "ИНОГДА", "ПО-РАЗНОМУ", "НАВЕРНО", "МОЖЕТ БЫТЬ", "КОГДА"],
    "NO": ["НЕТ", "НЕА", "НЕ-А", "НИКОГДА", "НЕ ХОЧ", "НЕ НАДО", "НЕ НУЖ", "НЕ ОЧЕНЬ",
           "НЕ СЕЙЧАС", "НЕ БУДУ", "НЕ СТОИТ", "НЕ ЛЮБ", "НЕ ИНТЕРЕС", "ВРЯД ЛИ", "ХВАТИТ", " НЕ "],
    "SWITCH": ["ДАВАЙ ПРО", "ДАВАЙ О", "ДАВАЙ ЛУЧШЕ"],
    "YES": ["КОНЕЧНО", "ДАВАЙ", "ХОЧУ", "АГА", "УГУ", "ОКЕЙ", "ХОРОШО", "ЛАДНО", "ЕЩЁ", "ЕЩЕ",
            "ПРАВДА", "ВАЛЯЙ", "ДА"],
    # Any answer at all (a name): every word holds one of these letters.
    "ANY": ["А", "О", "Е", "И", "У", "Я", "Ы", "Ю", "Э", "Ё"],
    # Any number.
    "DIGIT": ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9"],
}

# Goodbyes said while a branch waits for an answer: a branch reply cannot
# close the window, but these must not reach the positive line (свиДАния).
BYE_KEYS = ["СВИДАН", "УДАЧИ"]
# Subjects a user may turn to instead of answering yes or no.
SUBJECTS = [
    (["ПРО МУЗЫК", "О МУЗЫК"], "music", "Давай о музыке! Какую музыку ты любишь?;"),
    (["ПРО КИНО", "О КИНО", "ПРО ФИЛЬМ", "О ФИЛЬМ"], "films", "Давай о кино! Какой фильм тебе нравится?;"),
    (["ПРО КНИГ", "О КНИГ"], "books", "Давай о книгах! Что ты сейчас читаешь?;"),
    (["ПРО ПОГОД", "О ПОГОД"], "weather", "Давай о погоде! Какая у тебя сейчас погода?;"),
    (["ПРО ИГР", "ОБ ИГР"], "games", "Давай об играх! Во что ты любишь играть?;"),
    (["ПРО СПОРТ", "О СПОРТ"], "sport", "Давай о спорте! Ты занимаешься спортом?;"),
    (["ПРО ЖИВОТН", "О ЖИВОТН", "ПРО КОШ", "О КОШ", "ПРО СОБАК", "О СОБАК"], "animals",
     "Давай о животных! У тебя есть питомец?;"),
    (["ПРО ПУТЕШЕСТВ", "О ПУТЕШЕСТВ"], "travel", "Давай о путешествиях! Где тебе больше всего понравилось?;"),
    (["ПРО ЕДУ", "О ЕДЕ"], "food", "Давай о еде! Что ты любишь поесть?;"),
    (["ПРО РАБОТ", "О РАБОТ"], "work", "Давай о работе! Чем ты занимаешься?;"),
]
ASK_BACK_KEYS = ["А ТЫ", "А У ТЕБЯ", "А ТЕБЕ", "А САМ"]
ASK_BACK_REPLIES = ("Я? Мне нравится всё понемногу, я ведь только учусь. Расскажи лучше ты!;"
                    "Мне всё интересно! Но сейчас очередь твоего рассказа.;")
SWITCH_REPLIES = "Давай! Что тебе об этом интересно?;Хорошо, сменим тему. Рассказывай!;"
BYE_REPLIES = ("До свидания! Было приятно поговорить, заходи ещё.;"
               "Всего доброго! Буду ждать нового разговора.;")

NEGATIVE_STARTS = ("НЕТ", "НЕА", "НЕ-", "НЕ ", "НИКОГДА", "ВРЯД", "НИСКОЛЬКО", "НИ ЗА",
                   "ХВАТИТ", "ОТСТАНЬ", "ОТКАЗ", "НЕХОРОШ", "НЕИНТЕРЕС", "НЕПРИЯТ",
                   "НЕПРАВДА", "НЕВКУСН", "НЕИНТЕРЕСН")
NEUTRAL = set(KEY_SETS["MID"]) | set(KEY_SETS["SWITCH"])
POSITIVE = set(KEY_SETS["YES"]) | {"КЛАССНО", "ОТЛИЧНО", "СУПЕР", "ЗДОРОВО", "С УДОВОЛЬСТВИЕМ",
                                   "ПОЧЕМУ БЫ И НЕТ", "ХОТЕЛ", "ХОТЕЛА", "БЫЛ", "БЫЛА", "БЫВАЛ", "ЕСТЬ",
                                   "ПРОБОВАЛ", "ПРОБОВАЛА", "НРАВИТСЯ", "ИНТЕРЕСН", "ДАВНО",
                                   "МОЖНО", "ВЕРЮ", "УМЕЮ", "ПОМНЮ", "ЗНАЮ", "ЗАВИДУЮ"}


def polarity(depth, key):
    """'-' for a branch line that takes a negative answer, '+' for one that
    takes a positive answer, '.' otherwise (main lines included)."""
    if depth == 0:
        return "."
    k = key.strip()
    if key in NEUTRAL or k in NEUTRAL or k.startswith("ПОЧЕМУ БЫ"):
        return "." if not k.startswith("ПОЧЕМУ БЫ") else "+"
    if k.startswith(NEGATIVE_STARTS) or k == "НЕ":
        return "-"
    if key in POSITIVE or k in POSITIVE:
        return "+"
    return "."


def expand_keys(text, where):
    keys = []
    for key in text.split("|"):
        if key.startswith("%"):
            name = key[1:]
            if name not in KEY_SETS:
                sys.exit(f"{where}: unknown key set {key}")
            keys.extend(KEY_SETS[name])
        else:
            keys.append(key)
    # «мне не очень» hides НЕ ОЧЕНЬ from the one-pass matcher (the НЕ of
    # «мне» starts a run that fails), so every key that begins with НЕ also
    # comes with a leading blank, which «мне не очень» holds.
    # (The negative key set needs none: its last key, « НЕ », takes them.)
    blanked = []
    for key in keys:
        if key.startswith("НЕ") and " " + key not in keys and " НЕ " not in keys:
            blanked.append(" " + key)
        blanked.append(key)
    keys = blanked
    # A key that holds an earlier key of the same entry goes before it, so
    # that «сдала» is not taken by ДА, nor «покушаю» by КУШАЮ.
    moved = True
    while moved:
        moved = False
        for i in range(1, len(keys)):
            j = next((j for j in range(i) if keys[j] in keys[i] and keys[j] != keys[i]), None)
            if j is not None:
                keys.insert(j, keys.pop(i))
                moved = True
                break
    for key in keys:
        if not key or "^" in key or ";" in key or "_" in key:
            sys.exit(f"{where}: bad key {key!r}")
        if key != key.upper():
            sys.exit(f"{where}: key {key!r} has lowercase letters")
    return keys


def parse(path):
    """Entries of one source: (topic, depth, keys, replies, where)."""
    entries = []
    topic = None
    short_allowed = os.path.basename(path).startswith("90")
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, start=1):
            line = raw.rstrip("\n").rstrip("\r")
            where = f"{os.path.basename(path)}:{number}"
            if not line.strip() or line.startswith("#"):
                continue
            if line.startswith("== "):
                topic = line[3:].strip()
                continue
            if topic is None:
                sys.exit(f"{where}: no topic set before the first entry")
            caret = line.find("^")
            if caret < 1:
                sys.exit(f"{where}: no '^'")
            mark = ""
            if line[0] in "+-=":
                mark, line = line[0], line[1:]
                caret -= 1
            depth = len(line) - len(line.lstrip("_"))
            keys = expand_keys(line[depth:caret], where)
            if depth == 0 and not short_allowed:
                for key in keys:
                    if sum(c.isalpha() for c in key) <= 3:
                        sys.exit(f"{where}: short key {key!r} belongs low in the file, in 90_*.txt")
            replies = line[caret + 1:]
            body = replies[:-1] if replies.endswith("@") else replies
            if not body.endswith(";") or depth and replies.endswith("@"):
                sys.exit(f"{where}: replies must end with ';' (and '@' only on a main line)")
            entries.append((topic, depth, keys, replies, where, mark))
    return entries


def build(entries):
    """The lines of the keyword file (without the header) with their topic
    and polarity: each main entry with its branch block, once per key."""
    lines = []
    seen = set()
    i = 0
    while i < len(entries):
        topic, depth, keys, replies, where, _ = entries[i]
        if depth != 0:
            sys.exit(f"{where}: a branch line without a main line above it")
        block = []
        i += 1
        while i < len(entries) and entries[i][1] > 0:
            block.append(entries[i])
            i += 1
        # Only the first few keys of an entry carry its branch block: the
        # block is copied under each of them, and the file is read whole on
        # every turn. The other keys follow as plain lines.
        # A key already given to an earlier line would never answer again.
        keys = list(dict.fromkeys(k for k in keys if k not in seen))
        seen.update(keys)
        block_lines = sum(len(b[2]) for b in block)
        limit = min(2 * MAX_BRANCHED_KEYS,
                    max(MAX_BRANCHED_KEYS, BRANCH_LINES_PER_ENTRY // max(block_lines, 1)))
        for n, key in enumerate(keys):
            lines.append((key + "^" + replies, topic, "."))
            if n >= limit:
                continue
            # A subject named instead of an answer («нет, давай лучше про
            # музыку») is taken first in every yes-or-no node.
            yes_depths = {d for _, d, ks, *_ in block if "ДА" in ks and "ДАВАЙ" in ks}
            started = set()
            asked = set()
            for b_topic, b_depth, b_keys, b_replies, _, b_mark in block:
                if "А" in b_keys and "Я" in b_keys and b_depth not in asked:
                    # A question back («а ты?») is not the name or the thing
                    # that the catch-all of any answer waits for.
                    asked.add(b_depth)
                    node = [k for t, d, ks, *_ in block if d == b_depth for k in ks]
                    for b_key in ASK_BACK_KEYS:
                        if b_key not in node:
                            lines.append(("_" * b_depth + b_key + "^" + ASK_BACK_REPLIES, b_topic, "."))
                if b_depth in yes_depths and b_depth not in started:
                    started.add(b_depth)
                    for s_keys, s_topic, s_reply in SUBJECTS:
                        for b_key in s_keys:
                            lines.append(("_" * b_depth + b_key + "^" + s_reply, s_topic, "."))
                if "ДА" in b_keys and "ДАВАЙ" in b_keys:
                    for b_key in BYE_KEYS:
                        lines.append(("_" * b_depth + b_key + "^" + BYE_REPLIES, "farewell", "."))
                    # «давай про музыку» is a new subject, not a yes.
                    node = [k for t, d, ks, *_ in block if d == b_depth for k in ks]
                    for b_key in KEY_SETS["SWITCH"]:
                        if b_key not in node:
                            lines.append(("_" * b_depth + b_key + "^" + SWITCH_REPLIES, b_topic, "."))
                for b_key in b_keys:
                    lines.append(("_" * b_depth + b_key + "^" + b_replies, b_topic,
                                  {"+": "+", "-": "-", "=": "."}.get(b_mark) or polarity(b_depth, b_key)))
    return lines


# «мне плохо» holds НЕ ПЛОХО, «мне интересно» holds НЕ ИНТЕРЕС: before a
# branch line that takes «не X», a line with the key «МНЕ X» takes «мне X»
# with the replies of the node's first line of the other polarity.
MNE_SKIP = ("НЕ НАДО", "НЕ НУЖ", "НЕ ОЧ", "НЕ СЕЙЧАС", "НЕ БУДУ", "НЕ СТОИТ", "НЕ ДУМАЮ",
            "НЕ ЗНАЮ", "НЕ УВЕРЕН", "НЕ ТАК", "НЕ СКАЖУ", "НЕ ТВО", "НЕ ПОМНЮ")
MNE_VERY = ["МНЕ ОЧЕНЬ НРАВ", "МНЕ ОЧЕНЬ ПОНРАВ", "МНЕ ОЧЕНЬ ИНТЕРЕС", "МНЕ ОЧЕНЬ ХОРОШ",
            "МНЕ ОЧЕНЬ СМЕШ", "МНЕ ОЧЕНЬ ВЕСЕЛО", "МНЕ ОЧЕНЬ ХОЧ"]
MNE_VERY_BAD = ["МНЕ ОЧЕНЬ ПЛОХ", "МНЕ ОЧЕНЬ ГРУСТ", "МНЕ ОЧЕНЬ СКУЧ", "МНЕ ОЧЕНЬ ТЯЖЕЛ"]


def guard_mne(lines):
    result = []
    start = 0
    while start < len(lines):
        end = start + 1
        while end < len(lines) and lines[end][0].startswith("_"):
            end += 1
        region = lines[start:end]
        parsed = []
        for text, topic, pol in region:
            depth = len(text) - len(text.lstrip("_"))
            key, replies = text[depth:].split("^", 1)
            parsed.append((depth, key, replies, pol))
        inserts = {}
        done = set()
        known = {(d, k.strip()) for d, k, _, _ in parsed}
        for i, (depth, key, _, pol) in enumerate(parsed):
            bare = key.strip()
            if depth == 0 or pol not in "+-" or not bare.startswith("НЕ ") or (depth, bare) in done:
                continue
            done.add((depth, bare))
            other = "-" if pol == "+" else "+"
            later = [(k, r) for d, k, r, p in parsed[i + 1:] if d == depth and p == other]
            if not later:
                continue
            if bare.startswith("НЕ ОЧ"):
                keys = MNE_VERY if other == "+" else []
                # «мне очень плохо» is this line's own answer: say so before
                # НЕ ОЧ finds it inside «мне очень».
                own = [k for k in MNE_VERY_BAD if (depth, k) not in known] if pol == "-" else []
                if own:
                    known.update((depth, k) for k in own)
                    inserts.setdefault(i, []).extend(
                        ("_" * depth + k + "^" + parsed[i][2], region[i][1], pol) for k in own)
            elif bare.startswith(MNE_SKIP):
                keys = []
            else:
                keys = ["МНЕ " + bare[3:]]
            phrase = "МНЕ " + bare[3:]
            plain = {"ХОРОШ", "ХОРОШО", "ДА", "КОНЕЧНО", "ДАВАЙ"}
            replies = next((r for k, r in later if k.strip() and k.strip() in phrase),
                           next((r for k, r in later if k.strip() in plain), later[0][1]))
            keys = [k for k in keys if (depth, k) not in known]
            if keys:
                known.update((depth, k) for k in keys)
                inserts.setdefault(i, []).extend(
                    ("_" * depth + k + "^" + replies, region[i][1], other) for k in keys)
        for i, line in enumerate(region):
            result.extend(inserts.get(i, []))
            result.append(line)
        start = end
    return result


# The commonest short answers: in every branch node that has both negative
# and positive lines, each must reach a line of its own polarity. Where one
# would be taken first by a line of the other polarity (никогда holds ДА), a
# line with the answer itself goes before it, with the replies of the node's
# first line of the right polarity.
COMMON_ANSWERS = {
    "-": ["НЕТ", "НЕА", "НИКОГДА", "НЕ ХОЧУ", "НЕ ОЧЕНЬ", "НЕ НАДО", "НЕ НРАВИТСЯ", "НИКАК",
          "НИСКОЛЬКО", "НИ РАЗУ", "ДА НЕТ", "НЕТ, СПАСИБО", "МНЕ ПЛОХО", "МНЕ НЕ НРАВИТСЯ"],
    "+": ["ДА", "АГА", "УГУ", "КОНЕЧНО", "ДАВАЙ", "ХОРОШО", "ЛАДНО", "ДА, КОНЕЧНО", "ОЧЕНЬ",
          "ХОЧУ", "ВАЛЯЙ", "ЕЩЁ", "НУ ДАВАЙ", "МНЕ НРАВИТСЯ", "МНЕ ИНТЕРЕСНО"],
}


def contains(phrase, key):
    """The program's one-pass match, for texts already in capitals."""
    run = 0
    for ch in phrase:
        run = run + 1 if ch == key[run] else 0
        if run == len(key):
            return True
    return False


def guard_common(lines):
    result = []
    start = 0
    while start < len(lines):
        end = start + 1
        while end < len(lines) and lines[end][0].startswith("_"):
            end += 1
        region = list(lines[start:end])
        changed = True
        while changed:
            changed = False
            parsed = []
            for text, topic, pol in region:
                depth = len(text) - len(text.lstrip("_"))
                key, replies = text[depth:].split("^", 1)
                parsed.append((depth, key, replies, pol))
            for depth in sorted({d for d, *_ in parsed if d > 0}):
                node = [(i, k, r, p) for i, (d, k, r, p) in enumerate(parsed) if d == depth]
                pols = {p for _, _, _, p in node}
                if not {"+", "-"} <= pols:
                    continue
                for want, answers in COMMON_ANSWERS.items():
                    for answer in answers:
                        first = next(((i, p) for i, k, _, p in node if contains(answer, k)), None)
                        if first is None or first[1] == want or first[1] == ".":
                            continue
                        replies = next(r for _, _, r, p in node if p == want)
                        region.insert(first[0], ("_" * depth + answer + "^" + replies,
                                                 region[first[0]][1], want))
                        changed = True
                        break
                    if changed:
                        break
                if changed:
                    break
        result.extend(region)
        start = end
    return result


def main():
    names = sorted(n for n in os.listdir(SOURCES) if n.endswith(".txt"))
    entries = []
    for name in names:
        entries.extend(parse(os.path.join(SOURCES, name)))
    lines = build(entries)
    # Each guard may add lines that the other must look at.
    for _ in range(4):
        guarded = guard_common(guard_mne(lines))
        if guarded == lines:
            break
        lines = guarded
    with open(TARGET, "w", encoding="utf-8", newline="\n") as f:
        f.write(HEADER + "\n")
        for text, _, _ in lines:
            f.write(text + "\n")
    os.makedirs(os.path.dirname(MAP), exist_ok=True)
    with open(MAP, "w", encoding="utf-8", newline="\n") as f:
        f.write("# Generated by scripts/gen_data/make_words.py: the topic and the answer\n")
        f.write("# polarity (- negative, + positive, . other) of each line of Words.Dat,\n")
        f.write("# from line 1 on. Do not edit: edit scripts/gen_data/words/ instead.\n")
        for number, (_, topic, pol) in enumerate(lines, start=1):
            f.write(f"{number}\t{topic}\t{pol}\n")
    mains = sum(1 for t, _, _ in lines if not t.startswith("_"))
    print(f"make_words.py: {len(lines)} lines, {mains} main lines, from {len(names)} sources")


if __name__ == "__main__":
    main()
