"""Every sound file of the game's sound table, as short tones whose lengths make the table's rules observable.

The table is the game's own, read from the registries `mivel --list-needs` writes (see needs.py): ROWS holds
each key with its files, in table order, and RULES the rows whose maximum time, delay, loop or blockers differ
from the defaults. Only the files matter to the pack; the rules decide how long each file lasts (see
length()).
"""

import posixpath

import needs

ROWS = [(row["key"], row["files"]) for row in needs.sound_table()]

# key: (maxTime, delay, loop, blockers joined by ",")
RULES = {row["key"]: (row["maxTime"], row["delay"], row["loop"], ",".join(row["blockers"]))
         for row in needs.sound_table()
         if row["maxTime"] or row["delay"] or row["loop"] or row["blockers"]}

# The files' lengths are ours to choose. A plain effect is short, a voice a little longer and music long
# enough to hear it loop. Rows then stretch their files: a clip with a maximum time outlasts it by half a
# second, so the cut is heard and can be seen in the audio engine's state; a clip that blocks itself or
# loops lasts at least a second, so that a second request while it sounds is refused, and each loop is heard
# as one.
EFFECT_SECONDS = 0.5
VOICE_SECONDS = 1.2
MUSIC_SECONDS = 3.0
PAST_MAX_TIME = 0.5
BLOCKING_SECONDS = 1.0


def length(path):
    name = posixpath.basename(path)
    if name.startswith("background"):
        seconds = MUSIC_SECONDS
    elif name.startswith(("voice", "laugh", "words")):
        seconds = VOICE_SECONDS
    else:
        seconds = EFFECT_SECONDS
    for key, paths in ROWS:
        if path not in paths or key not in RULES:
            continue
        max_time, _, loop, blockers = RULES[key]
        if max_time > 0:
            seconds = max(seconds, max_time + PAST_MAX_TIME)
        elif loop or key in blockers.split(","):
            seconds = max(seconds, BLOCKING_SECONDS)
    return seconds


SOUNDS = [{"path": path, "seconds": length(path)} for path in sorted({path for _, paths in ROWS for path in paths})]
