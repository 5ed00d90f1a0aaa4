"""Short tones for the sound files: one sine per file, each at its own pitch, as WAV or as MP3 made by lame.

Pitches step by an eighth of a tone through the files in path order, so no two files sound alike and a person
listening to a run can tell which file played. Every tone fades in and out over 10 ms so it does not click.
Encoding is the slow part, so MP3s are kept in a cache folder under the hash of the WAV and the encoder's
settings, and encoded in parallel; lame writes no time stamps, so the same WAV always gives the same bytes.
"""

import array
import concurrent.futures
import hashlib
import io
import math
import os
import subprocess
import sys
import tempfile
import wave

RATE = 22050
LOWEST_PITCH = 220.0
STEPS_PER_OCTAVE = 48
AMPLITUDE = 0.3
FADE_SECONDS = 0.01
LAME_ARGS = ["--quiet", "-b", "64", "-m", "m"]


class SoundError(Exception):
    pass


def pitch(index):
    return LOWEST_PITCH * 2 ** (index / STEPS_PER_OCTAVE)


def tone_wav(frequency, seconds):
    """A mono 16-bit WAV of a sine at `frequency` lasting `seconds`."""
    count = max(1, int(round(seconds * RATE)))
    fade = max(1, int(FADE_SECONDS * RATE))
    step, peak, sin = 2 * math.pi * frequency / RATE, AMPLITUDE * 32767, math.sin
    samples = array.array("h", [round(peak * sin(step * i)) for i in range(count)])
    ends = set(range(min(fade, count))) | set(range(max(0, count - fade), count))
    for i in sorted(ends):  # the fades touch only the ends, so they are applied afterwards
        samples[i] = round(samples[i] * min(1.0, i / fade, (count - 1 - i) / fade))
    if sys.byteorder == "big":
        samples.byteswap()
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(samples.tobytes())
    return out.getvalue()


def lame_version():
    try:
        result = subprocess.run(["lame", "--version"], capture_output=True, text=True, check=True)
    except (OSError, subprocess.CalledProcessError) as e:
        raise SoundError("lame encodes the sample sounds (scripts/setup installs it): %s" % e) from e
    return result.stdout.splitlines()[0].strip()


def encode_mp3(wav_bytes):
    """Encodes a WAV with lame, without any cache."""
    with tempfile.TemporaryDirectory(prefix="assetgen-") as folder:
        source, target = os.path.join(folder, "in.wav"), os.path.join(folder, "out.mp3")
        with open(source, "wb") as f:
            f.write(wav_bytes)
        result = subprocess.run(["lame"] + LAME_ARGS + [source, target], capture_output=True, text=True)
        if result.returncode != 0:
            raise SoundError("lame failed (%d): %s" % (result.returncode, result.stderr.strip()))
        with open(target, "rb") as f:
            return f.read()


class Mp3Cache:
    """MP3s by the hash of their WAV and the encoder settings, in a folder that survives between runs."""

    def __init__(self, folder):
        self.folder = folder
        self.settings = (lame_version() + " " + " ".join(LAME_ARGS)).encode("ascii")

    def _file(self, wav_bytes):
        digest = hashlib.sha256(self.settings + b"\0" + wav_bytes).hexdigest()
        return os.path.join(self.folder, digest + ".mp3")

    def get(self, wav_bytes):
        path = self._file(wav_bytes)
        if os.path.exists(path):
            with open(path, "rb") as f:
                return f.read()
        data = encode_mp3(wav_bytes)
        os.makedirs(self.folder, exist_ok=True)
        with tempfile.NamedTemporaryFile(dir=self.folder, delete=False) as f:
            f.write(data)
        os.replace(f.name, path)
        return data


def write_all(pack, specs, cache_folder, jobs=None):
    """Writes every sound entry ({"path", "seconds"}, each with its origin) into the pack.

    `specs` is a list of (entry, origin); paths must end in .mp3 or .wav and appear once."""
    ordered = sorted(specs, key=lambda item: item[0]["path"])
    paths = [entry["path"] for entry, _ in ordered]
    if len(set(paths)) != len(paths):
        twice = sorted({p for p in paths if paths.count(p) > 1})
        raise SoundError("a sound file is listed twice: %s" % ", ".join(twice))
    waves = []
    for index, (entry, origin) in enumerate(ordered):
        if not entry["path"].endswith((".mp3", ".wav")):
            raise SoundError("%s: a sound file ends in .mp3 or .wav" % entry["path"])
        if entry["seconds"] <= 0:
            raise SoundError("%s: a sound needs a positive length" % entry["path"])
        waves.append((entry["path"], origin, tone_wav(pitch(index), entry["seconds"])))
    to_encode = [(path, origin, data) for path, origin, data in waves if path.endswith(".mp3")]
    if to_encode:
        cache = Mp3Cache(cache_folder)
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs or os.cpu_count() or 1) as pool:
            encoded = list(pool.map(lambda item: cache.get(item[2]), to_encode))
        for (path, origin, _), data in zip(to_encode, encoded):
            pack.add(path, data, origin)
    for path, origin, data in waves:
        if path.endswith(".wav"):
            pack.add(path, data, origin)
