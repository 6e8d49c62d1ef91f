#!/usr/bin/env python3
"""Writes every sound of the game: the one-shot effects (content/Audio/Effect), the looping effects
(content/Audio/Loop) and the music (content/Audio/Music), as 16-bit mono WAV files.

    tools/audio/generate.py [--out CONTENT_DIR]

Standard library only, and every random draw is seeded by the file's name, so a run writes the
same bytes every time. Levels: effects share one loudness, music sits under them, and nothing
peaks above -1.5 dBFS."""
import argparse
import os
import random
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import music  # noqa: E402
from synth import fade_edges, level, quiet_seam, write_wav  # noqa: E402

MAX_PEAK = 10.0 ** (-1.5 / 20.0)
EFFECT_RMS = 0.17
LOOP_RMS = 0.13
MUSIC_RMS = 0.11


def rng_for(name):
    return random.Random(zlib.crc32(name.encode("utf-8")))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "..", "content"))
    args = parser.parse_args()
    root = os.path.join(args.out, "Audio")
    for folder in ("Effect", "Loop", "Music"):
        os.makedirs(os.path.join(root, folder), exist_ok=True)

    for name, make in sorted(effects.EFFECTS.items()):
        x = fade_edges(make(rng_for(name)), effects.SR)
        write_wav(os.path.join(root, "Effect", name + ".wav"), effects.SR, level(x, EFFECT_RMS, MAX_PEAK))

    for name, make in sorted(effects.LOOPS.items()):
        x = quiet_seam(make(rng_for(name)), int(0.1 * effects.SR))
        write_wav(os.path.join(root, "Loop", name + ".wav"), effects.SR, level(x, LOOP_RMS, MAX_PEAK))

    for name in sorted(music.TRACKS):
        x = quiet_seam(music.loop(name, rng_for(name)), int(0.03 * music.SR))
        write_wav(os.path.join(root, "Music", name + ".wav"), music.SR, level(x, MUSIC_RMS, MAX_PEAK))
    x = fade_edges(music.win(rng_for("Win")), music.SR, 0.002, 0.05)
    write_wav(os.path.join(root, "Music", "Win.wav"), music.SR, level(x, MUSIC_RMS, MAX_PEAK))


if __name__ == "__main__":
    main()
