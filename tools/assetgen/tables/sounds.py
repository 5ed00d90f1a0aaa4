"""Every sound file of the game's sound table, as short tones whose lengths make the table's rules observable.

ROWS copies the sound table: each key with its files, in table order ("name" stands for sound/name.mp3; a name
with a folder is a path as it stands). RULES holds the rows whose maximum time, delay, loop or blockers differ
from the defaults. Only the files matter to the pack; the rules decide how long each file lasts (see
length()).
"""


def path(name):
    return name if "/" in name else "sound/%s.mp3" % name


ROWS = [
    # Common
    ("Common:button", ["button"]),
    ("Common:button2", ["button2"]),
    ("Common:popup", ["popup"]),
    ("Common:close", ["close"]),
    ("Common:camera", ["sound/camera.wav"]),
    ("Common:back", ["back"]),
    ("Common:click", ["Common_click"]),
    ("Common:win", ["Common_win"]),
    ("Common:finish", ["over"]),
    ("Common:put", ["Common_put"]),
    ("Common:whistle", ["Common_whistle"]),
    ("Common:happy_boy", ["voice00_boy_haha_01", "voice00_girl_boy_02"]),
    ("Common:happy_girl", ["voice00_girl_haha_01", "voice00_girl_haha_02"]),
    ("Common:hi_boy", ["voice00_boy_hi_01", "voice00_boy_hi_02"]),
    ("Common:hi_girl", ["voice00_girl_hi_01", "voice00_girl_hi_02"]),
    ("Common:words", ["words"]),
    ("Common:fish", ["fish"]),
    ("Common:bubble1", ["Common_bubblesmall"]),
    ("Common:mind", ["mind"]),
    ("Common:voice09_boy", ["voice09_boy", "voice09_girl"]),
    ("Common:voice09_girl", ["laugh"]),
    ("Common:voice10_boy", ["voice10_boy"]),
    ("Common:voice10_girl", ["voice10_girl"]),
    ("Common:voice11_boy", ["voice11_boy"]),
    ("Common:voice11_girl", ["voice11_girl"]),
    ("Common:voice12_girl", ["voice00_heavy"]),
    ("Common:seagull", ["seagull01", "seagull02", "seagull03"]),

    # BGM
    ("BGM:welcome", ["background1"]),
    ("BGM:main", ["background2"]),
    ("BGM:DecorateShip", ["background2"]),
    ("BGM:SelectShip", ["background1"]),
    ("BGM:select", ["background1"]),
    ("BGM:P001", ["background2"]),
    ("BGM:P002", ["background2"]),
    ("BGM:P003", ["background3"]),
    ("BGM:P004", ["background2"]),
    ("BGM:P005", ["background2"]),
    ("BGM:P006", ["background3"]),
    ("BGM:P007", ["background2"]),
    ("BGM:P008", ["background2"]),
    ("BGM:P009", ["background2"]),
    ("BGM:P010", ["background2"]),
    ("BGM:ocean", ["background_ocean"]),
    ("BGM:beach", ["background_beach"]),
    ("BGM:underwater", ["background_underwater"]),

    # Sea
    ("Sea:sfx_01", ["background_ocean"]),
    ("Sea:sfx_02", ["sea_sfx_wave1"]),
    ("Sea:sfx_03", ["sea_sfx_03"]),
    ("Sea:sfx_04", ["sea_sfx_04"]),
    ("Sea:sfx_05", ["sea_sfx_05"]),
    ("Sea:sfx_06", ["sea_sfx_06"]),
    ("Sea:sfx_07", ["sea_sfx_07"]),
    ("Sea:sfx_08", ["sea_sfx_dolphin"]),
    ("Sea:sfx_09", ["sea_sfx_dolphin"]),
    ("Sea:sfx_10", ["sea_sfx_10"]),
    ("Sea:sfx_11", ["sea_sfx_11"]),
    ("Sea:sfx_12", ["sea_sfx_12"]),
    ("Sea:sfx_13", ["sea_sfx_13"]),
    ("Sea:sfx_14", ["sea_sfx_14"]),
    ("Sea:sfx_15", ["sea_sfx_15"]),
    ("Sea:sfx_16", ["seagull01", "seagull02", "seagull03"]),
    ("Sea:voice01", ["voice18_boy", "voice18_girl"]),
    ("Sea:voice02_boy", ["voice00_boy_hi_01"]),
    ("Sea:voice02_girl", ["voice00_girl_hi_01", "voice00_girl_hi_02"]),
    ("Sea:voice03", ["voice00_B_hi"]),
    ("Sea:voice04_boy", ["voice00_P3_boy"]),
    ("Sea:voice04_girl", ["voice00_P3_girl"]),
    ("Sea:voice05_boy", ["voice00_P6_boy"]),
    ("Sea:voice05_girl", ["voice00_P6_girl"]),
    ("Sea:voice06_no", ["voice00_A_ohno"]),
    ("Sea:voice07_home", ["voice00_home"]),
    ("Sea:voice_P4", ["voice00_P4"]),
    ("Sea:voice_P7", ["voice00_P7"]),
    ("Sea:voice_P8", ["voice00_P8"]),
    ("Sea:voice_P9", ["voice00_P9"]),
    ("Sea:voice_P10", ["voice00_P10"]),

    # P001
    ("P001:sfx_01", ["click"]),
    ("P001:sfx_02", ["pet_safe"]),
    ("P001:sfx_03", ["Common_whistle"]),
    ("P001:voice01_boy", ["voice13_boy"]),
    ("P001:voice01_girl", ["voice13_girl"]),
    ("P001:voice02_boy", ["voice19_boy"]),
    ("P001:voice02_girl", ["voice19_girl"]),
    ("P001:voice03_boy", ["voice00_boy_yeah"]),
    ("P001:voice03_girl", ["voice00_girl_yeah"]),

    # P002
    ("P002:sfx_01", ["click"]),
    ("P002:sfx_02", ["get"]),
    ("P002:sfx_03", ["Common_whistle"]),
    ("P002:voice01_boy", ["voice14_boy", "voice15_boy"]),
    ("P002:voice01_girl", ["voice14_girl", "voice15_girl"]),
    ("P002:voice02_boy", ["voice19_boy"]),
    ("P002:voice02_girl", ["voice19_girl"]),
    ("P002:voice03_boy", ["voice00_boy_yeah"]),
    ("P002:voice03_girl", ["voice00_girl_yeah"]),

    # P003
    ("P003:sfx_01", ["thunder"]),
    ("P003:sfx_02", ["P003_sfx_02"]),
    ("P003:sfx_03", ["background_rain"]),
    ("P003:sfx_04", ["finish_C"]),
    ("P003:sfx_05", ["P003_sfx_05"]),
    ("P003:voice01_boy", ["voice01_boy"]),
    ("P003:voice01_girl", ["voice01_girl"]),
    ("P003:voice02_boy", ["voice00_A_welldone", "voice00_A_great", "voice00_A_good", "voice00_A_nice"]),
    ("P003:voice02_girl", ["voice00_A_welldone", "voice00_A_great", "voice00_A_good", "voice00_A_nice"]),
    ("P003:voice03_boy", ["voice00_boy_yeah"]),
    ("P003:voice03_girl", ["voice00_girl_yeah"]),
    ("P003:voice04_boy", ["voice17_boy"]),
    ("P003:voice04_girl", ["voice17_girl"]),
    ("P003:voice05", ["voice00_A_ohno"]),

    # P004
    ("P004:sfx_01", ["P004_sfx_01"]),
    ("P004:sfx_02", ["P004_sfx_02"]),
    ("P004:sfx_04", ["P004_sfx_04"]),
    ("P004:voice01_boy", ["voice02_boy"]),
    ("P004:voice01_girl", ["voice02_girl"]),
    ("P004:voice02_boy", ["voice00_A_welldone", "voice00_A_great", "voice00_A_good", "voice00_A_nice"]),
    ("P004:voice02_girl", ["voice00_A_welldone", "voice00_A_great", "voice00_A_good", "voice00_A_nice"]),

    # P005
    ("P005:sfx_01", ["P005_sfx_01"]),
    ("P005:sfx_02", ["P005_sfx_02"]),
    ("P005:sfx_03", ["P005_sfx_03"]),
    ("P005:sfx_05", ["pet_safe"]),
    ("P005:voice01_boy", ["voice16_boy"]),
    ("P005:voice01_girl", ["voice16_girl"]),
    ("P005:voice02_boy", ["voice18_boy"]),
    ("P005:voice02_girl", ["voice18_girl"]),
    ("P005:voice03_boy", ["voice19_boy"]),
    ("P005:voice03_girl", ["voice19_girl"]),
    ("P005:voice04_boy", ["voice00_boy_yeah"]),
    ("P005:voice04_girl", ["voice00_girl_yeah"]),
    ("P005:voice05_boy", ["voice03_boy"]),
    ("P005:voice05_girl", ["voice03_girl"]),

    # P006
    ("P006:sfx_01", ["P006_sfx_01"]),
    ("P006:sfx_02", ["P006_sfx_02"]),
    ("P006:sfx_03", ["P006_sfx_03"]),
    ("P006:sfx_04", ["P006_sfx_04"]),
    ("P006:sfx_05", ["finish_P"]),
    ("P006:sfx_06", ["P006_sfx_06"]),
    ("P006:voice01_boy", ["voice00_boy_yeah"]),
    ("P006:voice01_girl", ["voice00_girl_yeah"]),
    ("P006:voice02_boy", ["voice00_boy_cool", "voice00_boy_wonderful"]),
    ("P006:voice02_girl", ["voice00_girl_cool", "voice00_girl_wonderful"]),
    ("P006:voice03_boy", ["voice04_boy"]),
    ("P006:voice03_girl", ["voice04_girl"]),
    ("P006:voice04_boy", ["voice17_boy"]),
    ("P006:voice04_girl", ["voice17_girl"]),
    ("P006:voice00_boy", ["voice00_boy_cry"]),
    ("P006:voice00_girl", ["voice00_girl_cry"]),

    # P007
    ("P007:sfx_01", ["P007_sfx_02"]),
    ("P007:sfx_02", ["P007_sfx_02"]),
    ("P007:sfx_03", ["P007_sfx_03"]),
    ("P007:sfx_04", ["P007_sfx_04"]),
    ("P007:sfx_05", ["P007_sfx_05"]),
    ("P007:sfx_06", ["P007_sfx_06"]),
    ("P007:sfx_07", ["P007_sfx_07"]),
    ("P007:sfx_08", ["P007_sfx_08"]),
    ("P007:sfx_09", ["over"]),
    ("P007:sfx_10", ["P007_sfx_10"]),
    ("P007:voice01_boy", ["voice05_boy"]),
    ("P007:voice01_girl", ["voice05_girl"]),
    ("P007:voice02_boy", ["voice00_A_welldone", "voice00_A_great", "voice00_A_good", "voice00_A_nice"]),
    ("P007:voice02_girl", ["voice00_A_welldone", "voice00_A_great", "voice00_A_good", "voice00_A_nice"]),

    # P008
    ("P008:sfx_01", ["P008_sfx_01"]),
    ("P008:sfx_02", ["P008_sfx_02"]),
    ("P008:sfx_03", ["P008_sfx_03"]),
    ("P008:sfx_04", ["P008_sfx_04"]),
    ("P008:sfx_05", ["count_down"]),
    ("P008:sfx_06", ["P008_sfx_06"]),
    ("P008:sfx_07", ["P008_sfx_07"]),
    ("P008:sfx_08", ["P008_finish"]),
    ("P008:voice01_boy", ["voice06_boy"]),
    ("P008:voice01_girl", ["voice06_girl"]),
    ("P008:voice02_boy", ["voice00_A_welldone", "voice00_A_great", "voice00_A_good", "voice00_A_nice"]),
    ("P008:voice02_girl", ["voice00_A_welldone", "voice00_A_great", "voice00_A_good", "voice00_A_nice"]),
    ("P008:voice03_boy", ["voice00_boy_yeah"]),
    ("P008:voice03_girl", ["voice00_girl_yeah"]),
    ("P008:voice04", ["voice00_A_timesup"]),

    # P009
    ("P009:sfx_01", ["medicine"]),
    ("P009:sfx_02", ["skin_sfx_02"]),
    ("P009:sfx_03", ["push"]),
    ("P009:sfx_04", ["paste"]),
    ("P009:sfx_05", ["electrocardiograph"]),
    ("P009:sfx_06", ["ointment"]),
    ("P009:sfx_07", ["P009_sfx_07"]),
    ("P009:sfx_08", ["P009_sfx_08"]),
    ("P009:sfx_09", ["P009_sfx_09"]),
    ("P009:sfx_10", ["P009_sfx_10"]),
    ("P009:sfx_11", ["electrocardiograph1"]),
    ("P009:voice01_boy", ["voice07_boy"]),
    ("P009:voice01_girl", ["voice07_girl"]),
    ("P009:voice02_boy", ["voice00_A_welldone", "voice00_A_great", "voice00_A_good", "voice00_A_nice"]),
    ("P009:voice02_girl", ["voice00_A_welldone", "voice00_A_great", "voice00_A_good", "voice00_A_nice"]),
    ("P009:voice03_boy", ["voice00_boy_yeah"]),
    ("P009:voice03_girl", ["voice00_girl_yeah"]),

    # P010
    ("P010:sfx_01", ["medicine"]),
    ("P010:sfx_02", ["skin_sfx_02"]),
    ("P010:sfx_03", ["push"]),
    ("P010:sfx_04", ["paste"]),
    ("P010:sfx_05", ["electrocardiograph"]),
    ("P010:sfx_06", ["ointment"]),
    ("P010:sfx_07", ["P010_sfx_07"]),
    ("P010:sfx_08", ["P010_sfx_08"]),
    ("P010:sfx_09", ["P010_sfx_09"]),
    ("P010:sfx_10", ["P010_sfx_10"]),
    ("P010:sfx_11", ["P010_countdown"]),
    ("P010:sfx_12", ["P010_sfx_12"]),
    ("P010:sfx_13", ["bandage"]),
    ("P010:sfx_14", ["electrocardiograph1"]),
    ("P010:voice01_boy", ["voice00_A_welldone", "voice00_A_great", "voice00_A_good", "voice00_A_nice"]),
    ("P010:voice01_girl", ["voice00_A_welldone", "voice00_A_great", "voice00_A_good", "voice00_A_nice"]),
    ("P010:voice02_boy", ["voice08_boy"]),
    ("P010:voice02_girl", ["voice08_girl"]),
    ("P010:voice03_boy", ["voice00_boy_yeah"]),
    ("P010:voice03_girl", ["voice00_girl_yeah"]),
]

# key: (maxTime, delay, loop, blockers)
RULES = {
    "Common:put": (0.3, 0, False, "Common:put"),
    "Common:happy_boy": (1, 0, False, "Common:happy_boy,Common:hi_boy"),
    "Common:hi_boy": (1, 0, False, "Common:happy_boy,Common:hi_boy"),
    "Common:happy_girl": (1, 0, False, "Common:hi_girl,Common:happy_girl"),
    "Common:hi_girl": (1, 0, False, "Common:hi_girl,Common:happy_girl"),
    "Common:words": (0, 0, False, "Common:words"),
    "Common:bubble1": (0.52, 0, False, "Common:bubble1"),
    "Common:voice09_girl": (0, 3, False, ""),
    "BGM:ocean": (0, 0, True, ""),
    "BGM:beach": (0, 0, True, ""),
    "BGM:underwater": (0, 0, True, ""),
    "Sea:sfx_13": (0, 0.5, False, ""),
    "Sea:sfx_14": (0, 0.3, False, ""),
    "Sea:voice06_no": (2, 0, False, "Sea:voice06_no"),
    "P001:sfx_01": (0.5, 0, False, "P001:sfx_01"),
    "P002:sfx_01": (0.5, 0, False, "P002:sfx_01"),
    "P003:sfx_02": (0.7, 0, False, "P003:sfx_02"),
    "P003:sfx_05": (0, 0.5, False, ""),
    "P003:voice04_boy": (2, 0, False, "P003:voice04_boy"),
    "P003:voice04_girl": (2, 0, False, "P003:voice04_girl"),
    "P004:sfx_04": (1, 0.6, False, "P004:sfx_04"),
    "P005:sfx_01": (0, 0.5, False, ""),
    "P007:sfx_01": (0, 0, True, ""),
    "P007:sfx_02": (0, 0, True, ""),
    "P007:sfx_04": (0, 0, True, ""),
    "P007:sfx_03": (0.3, 0, False, "P007:sfx_03"),
    "P007:sfx_05": (2, 0, False, "P007:sfx_05"),
    "P007:sfx_07": (0, 0.8, False, ""),
    "P009:sfx_02": (0, 0.2, False, ""),
    "P010:sfx_02": (0, 0.2, False, ""),
    "P009:sfx_03": (0.2, 0, False, "P009:sfx_03"),
    "P010:sfx_03": (0.2, 0, False, "P010:sfx_03"),
    "P009:sfx_06": (0.8, 0, False, "P009:sfx_06"),
    "P010:sfx_06": (0.8, 0, False, "P010:sfx_06"),
    "P010:sfx_01": (0, 0.5, False, ""),
    "P010:sfx_07": (0, 0, True, ""),
    "P010:sfx_12": (0, 0.3, False, ""),
    "P010:sfx_13": (1, 0, False, "P010:sfx_13"),
}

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


def length(name):
    if name.startswith("background"):
        seconds = MUSIC_SECONDS
    elif name.startswith(("voice", "laugh", "words")):
        seconds = VOICE_SECONDS
    else:
        seconds = EFFECT_SECONDS
    for key, names in ROWS:
        if name not in names or key not in RULES:
            continue
        max_time, _, loop, blockers = RULES[key]
        if max_time > 0:
            seconds = max(seconds, max_time + PAST_MAX_TIME)
        elif loop or key in blockers.split(","):
            seconds = max(seconds, BLOCKING_SECONDS)
    return seconds


SOUNDS = [{"path": path(name), "seconds": length(name)}
          for name in sorted({name for _, names in ROWS for name in names})]
