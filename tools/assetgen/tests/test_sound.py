"""Tones, their MP3 encoding and cache, and the sound table the pack is made from."""

import io
import tempfile
import unittest
import wave
from unittest import mock

from tables import sounds as table
from writers import sound
from writers.pack import Pack


def read_wav(data):
    with wave.open(io.BytesIO(data)) as w:
        frames = w.getnframes()
        return w.getnchannels(), w.getsampwidth(), w.getframerate(), frames, w.readframes(frames)


class ToneTest(unittest.TestCase):
    def test_mono_16_bit_of_the_asked_length_fading_in_and_out(self):
        channels, width, rate, frames, samples = read_wav(sound.tone_wav(440, 0.25))
        self.assertEqual((channels, width, rate, frames), (1, 2, sound.RATE, round(0.25 * sound.RATE)))
        values = [int.from_bytes(samples[i : i + 2], "little", signed=True)
                  for i in range(0, len(samples), 2)]
        self.assertEqual((values[0], values[-1]), (0, 0))
        self.assertGreater(max(values), 0.9 * sound.AMPLITUDE * 32767)

    def test_pitches_differ_for_every_file(self):
        pitches = [sound.pitch(i) for i in range(len(table.SOUNDS))]
        self.assertEqual(len(set(round(p, 3) for p in pitches)), len(pitches))
        self.assertLess(pitches[-1], 4000)


class EncodeTest(unittest.TestCase):
    def test_lame_gives_the_same_bytes_twice(self):
        wav = sound.tone_wav(sound.pitch(3), 0.3)
        first, second = sound.encode_mp3(wav), sound.encode_mp3(wav)
        self.assertEqual(first, second)
        self.assertTrue(first[:3] == b"ID3" or (first[0] == 0xFF and first[1] & 0xE0 == 0xE0), first[:4])

    def test_the_cache_answers_without_encoding_again(self):
        wav = sound.tone_wav(sound.pitch(5), 0.3)
        with tempfile.TemporaryDirectory() as folder:
            first = sound.Mp3Cache(folder).get(wav)
            with mock.patch.object(sound, "encode_mp3", side_effect=AssertionError("encoded again")):
                self.assertEqual(sound.Mp3Cache(folder).get(wav), first)

    def test_write_all_makes_wav_and_mp3_and_refuses_bad_entries(self):
        with tempfile.TemporaryDirectory() as folder:
            pack = Pack()
            sound.write_all(pack, [({"path": "sound/b.mp3", "seconds": 0.2}, "t"),
                                   ({"path": "sound/a.wav", "seconds": 0.2}, "t")], folder, jobs=2)
            self.assertEqual(read_wav(pack.get("sound/a.wav"))[3], round(0.2 * sound.RATE))
            self.assertNotEqual(pack.get("sound/b.mp3")[:4], b"RIFF")
            for specs in ([({"path": "s.ogg", "seconds": 1}, "t")], [({"path": "s.mp3", "seconds": 0}, "t")],
                          [({"path": "s.wav", "seconds": 1}, "t")] * 2):
                with self.subTest(specs=specs):
                    with self.assertRaises(sound.SoundError):
                        sound.write_all(Pack(), specs, folder)


class SoundTableTest(unittest.TestCase):
    def test_every_row_once_and_every_file_listed(self):
        keys = [key for key, _ in table.ROWS]
        self.assertEqual((len(keys), len(set(keys))), (211, 211))
        self.assertFalse(set(table.RULES) - set(keys))
        paths = [s["path"] for s in table.SOUNDS]
        self.assertEqual(len(paths), 162)
        self.assertEqual([p for p in paths if not p.endswith(".mp3")], ["sound/camera.wav"])

    def test_lengths_make_the_rules_observable(self):
        seconds = {s["path"]: s["seconds"] for s in table.SOUNDS}
        for key, paths in table.ROWS:
            max_time, _, loop, blockers = table.RULES.get(key, (0, 0, False, ""))
            for path in paths:
                with self.subTest(key=key, file=path):
                    # A cut clip must still sound when it is cut; a clip that blocks until it ends, or loops,
                    # must last long enough to be seen doing so.
                    if max_time:
                        self.assertGreater(seconds[path], max_time)
                    elif loop or key in blockers.split(","):
                        self.assertGreaterEqual(seconds[path], table.BLOCKING_SECONDS)


if __name__ == "__main__":
    unittest.main()
