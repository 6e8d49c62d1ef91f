"""The music (Audio/Music): a loop for the menu, the run and each site, and the win jingle. Each loop
is a whole number of bars laid on a circle of samples, so notes still sounding at the end carry on
at the start and the track joins itself without a seam."""
import math

from synth import add, add_wrapped, apply, env_adsr, env_perc, highpass, lowpass, noise, tone

SR = 11025

# Chords as semitones above the key's root: scale degree roots with their triads.
MAJOR = {"I": (0, 4, 7), "ii": (2, 5, 9), "iii": (4, 7, 11), "IV": (5, 9, 12), "V": (7, 11, 14),
         "V7": (7, 11, 14, 17), "vi": (9, 12, 16)}
MINOR = {"i": (0, 3, 7), "iv": (5, 8, 12), "v": (7, 10, 14), "III": (3, 7, 10), "VI": (8, 12, 15),
         "VII": (10, 14, 17)}
MAJOR_SCALE = (0, 2, 4, 5, 7, 9, 11)
MINOR_SCALE = (0, 2, 3, 5, 7, 8, 10)


def freq(n):
    return 440.0 * 2.0 ** ((n - 69) / 12.0)


class Track:
    def __init__(self, bpm, beats, root, minor, progression, lead, bass, drums, pad, arp, bars=8):
        self.beats = beats              # beats per bar
        self.root = root                # MIDI note of the key
        self.minor = minor
        self.progression = progression  # one chord name per bar, repeated to fill the bars
        self.lead = lead                # oscillator shape of the melody
        self.bass = bass                # "eighths", "pulse" or "waltz"
        self.drums = drums              # "four", "backbeat", "waltz" or "soft"
        self.pad = pad                  # oscillator shape of the held chords
        self.arp = arp                  # None, or notes per beat of the arpeggio
        self.bars = bars
        # A beat a whole number of sixteenths long keeps every note on the grid of the circle.
        self.step = int(round(SR * 60.0 / bpm / 4.0))
        self.beat = 4 * self.step
        self.bar = beats * self.beat
        self.length = bars * self.bar

    def chord(self, bar):
        table = MINOR if self.minor else MAJOR
        return table[self.progression[bar % len(self.progression)]]

    def scale(self):
        return MINOR_SCALE if self.minor else MAJOR_SCALE


def voice(f, dur, shape, attack, decay, sustain, release, cutoff, harmonics=None):
    x = tone(SR, dur, f, shape=shape, harmonics=harmonics)
    if cutoff:
        x = lowpass(x, cutoff, SR)
    return apply(x, env_adsr(len(x), SR, attack, decay, sustain, release))


def pluck(f, dur, shape, bright=0.2):
    x = tone(SR, dur, f, shape=shape, harmonics=[(2.0, bright)])
    x = lowpass(x, 3500.0, SR)
    return apply(x, env_perc(len(x), SR, 0.003, dur))


def kick():
    x = tone(SR, 0.16, 130.0, 42.0)
    return apply(x, env_perc(len(x), SR, 0.001, 0.16))


def snare(rng):
    n = highpass(noise(rng, int(0.13 * SR)), 900.0, SR)
    out = apply(n, env_perc(len(n), SR, 0.001, 0.12), 0.6)
    body = tone(SR, 0.08, 200.0, 160.0)
    return add(out, apply(body, env_perc(len(body), SR, 0.001, 0.08)), 0, 0.5)


def hat(rng):
    n = highpass(noise(rng, int(0.035 * SR)), 3500.0, SR)
    return apply(n, env_perc(len(n), SR, 0.0005, 0.03))


def melody(track, rng):
    """A melody as (start step, length in steps, MIDI note): a four-bar phrase stated, then answered
    with a changed ending, on chord tones at the strong steps and scale steps between."""
    steps_per_bar = track.beats * 4
    scale = track.scale()
    top = track.root + 12

    def phrase(bars, seed_bar):
        notes = []
        for b in range(bars):
            bar = seed_bar + b
            chord = track.chord(bar)
            s = 0
            while s < steps_per_bar:
                length = rng.choice((2, 2, 4, 4, 6) if s % 4 == 0 else (2, 2, 4))
                length = min(length, steps_per_bar - s)
                if rng.random() < 0.18 and s > 0:
                    s += length
                    continue
                if s % 4 == 0:
                    pitch = top + rng.choice(chord) % 12 + (12 if rng.random() < 0.25 else 0)
                else:
                    pitch = top + rng.choice(scale) + (12 if rng.random() < 0.2 else 0)
                notes.append((b * steps_per_bar + s, length, pitch))
                s += length
        return notes

    half = track.bars // 2
    first = phrase(half, 0)
    answer = [n for n in first if n[0] < (half - 1) * steps_per_bar]
    ending = [(s + (half - 1) * steps_per_bar, l, p) for s, l, p in phrase(1, track.bars - 1)]
    # The answer ends on the key's root, held, so the loop comes home before it starts again.
    ending = [n for n in ending if n[0] < track.bars * steps_per_bar - 8]
    ending.append(((track.bars * steps_per_bar - 8) - half * steps_per_bar, 8, top))
    tune = list(first)
    tune += [(s + half * steps_per_bar, l, p) for s, l, p in answer + ending]
    return tune


def render(track, rng, place):
    """Lays every part of `track`; `place(dst, src, at, gain)` puts a note in the output."""
    out = [0.0] * track.length
    step, beat, bar = track.step, track.beat, track.bar
    drum_kit = {"kick": kick(), "snare": snare(rng), "hat": hat(rng)}
    for b in range(track.bars):
        chord = track.chord(b)
        at = b * bar
        # Held chord, an octave under the melody.
        for iv in chord[:3]:
            place(out, voice(freq(track.root + iv), bar / SR * 1.02, track.pad, 0.06, 0.3, 0.7, 0.25, 1800.0),
                  at, 0.10)
        # Bass on the chord's root.
        low = track.root - 24 + chord[0]
        if track.bass == "eighths":
            for k in range(track.beats * 2):
                n = low + (12 if k % 4 == 3 else 0)
                place(out, pluck(freq(n), 2 * step / SR * 0.95, "saw", 0.1), at + k * 2 * step, 0.30)
        elif track.bass == "pulse":
            for k in range(track.beats):
                n = low + (7 if k % 2 else 0)
                place(out, pluck(freq(n), beat / SR * 0.9, "tri", 0.3), at + k * beat, 0.40)
        else:  # waltz: root on one, fifth on the half bar
            place(out, pluck(freq(low), beat / SR * 1.5, "tri", 0.3), at, 0.45)
            place(out, pluck(freq(low + 7), beat / SR * 0.9, "tri", 0.3), at + 2 * beat, 0.30)
        # Arpeggio over the chord.
        if track.arp:
            per = beat // track.arp
            tones = [track.root + 12 + iv for iv in chord[:3]]
            for k in range(track.beats * track.arp):
                n = tones[k % len(tones)] + (12 if (k // len(tones)) % 2 else 0)
                place(out, pluck(freq(n), per / SR * 1.6, "pulse", 0.1), at + k * per, 0.07)
        # Drums.
        for k in range(track.beats):
            t = at + k * beat
            if track.drums == "four":
                place(out, drum_kit["kick"], t, 0.55)
                if k % 2:
                    place(out, drum_kit["snare"], t, 0.35)
                place(out, drum_kit["hat"], t + 2 * step, 0.18)
            elif track.drums == "backbeat":
                if k in (0, 2) or (k == 3 and b % 2):
                    place(out, drum_kit["kick"], t + (2 * step if k == 3 else 0), 0.5)
                if k in (1, 3):
                    place(out, drum_kit["snare"], t, 0.35)
                place(out, drum_kit["hat"], t, 0.10)
                place(out, drum_kit["hat"], t + 2 * step, 0.16)
            elif track.drums == "waltz":
                if k == 0:
                    place(out, drum_kit["kick"], t, 0.5)
                else:
                    place(out, drum_kit["hat"], t, 0.18)
            else:  # soft
                if k == 0:
                    place(out, drum_kit["kick"], t, 0.35)
                place(out, drum_kit["hat"], t + 2 * step, 0.08)
    for s, length, pitch in melody(track, rng):
        dur = length * step / SR
        place(out, voice(freq(pitch), dur * 0.95, track.lead, 0.01, 0.08, 0.7, min(0.08, dur * 0.4), 3000.0,
                         harmonics=[(2.0, 0.15)]), s * step, 0.22)
    return out


TRACKS = {
    "Menu": Track(100, 4, 60, False, ["I", "vi", "IV", "V"], "tri", "pulse", "soft", "sine", 2),
    "Game": Track(128, 4, 57, True, ["i", "VI", "III", "VII"], "square", "eighths", "four", "saw", 4),
    "Game_MiniTown": Track(124, 4, 55, False, ["I", "V", "vi", "IV"], "pulse", "eighths", "backbeat", "tri", 2),
    "Game_FossiMuseum": Track(112, 4, 62, True, ["i", "iv", "VII", "III"], "tri", "pulse", "backbeat", "sine", 4),
    "Game_SweetTown": Track(132, 4, 65, False, ["I", "IV", "ii", "V"], "sine", "eighths", "four", "tri", 4),
    "Game_Plante": Track(120, 4, 64, True, ["i", "VI", "III", "VII"], "tri", "pulse", "backbeat", "sine", 2),
    "Game_YouLeYuan": Track(168, 3, 60, False, ["I", "V7", "V7", "I", "IV", "I", "V", "I"], "square", "waltz",
                            "waltz", "tri", 2, bars=16),
}


def loop(name, rng):
    track = TRACKS[name]
    return render(track, rng, add_wrapped)


def win(rng):
    """The jingle after a run: played once, so it climbs to a held chord that fades to silence."""
    step = int(round(SR * 60.0 / 150.0 / 4.0))
    beat = 4 * step
    fanfare = [(0, 2, 67), (2, 2, 72), (4, 2, 76), (6, 6, 79), (12, 2, 77), (14, 2, 79), (16, 20, 84)]
    chords = [(0, 2, "I"), (2, 2, "IV"), (4, 2, "V"), (6, 5, "I")]  # (beat, beats, chord)
    out = [0.0] * (10 * beat)
    for s, length, pitch in fanfare:
        dur = length * step / SR
        add(out, voice(freq(pitch), dur * 0.95, "square", 0.01, 0.08, 0.7, min(0.5, dur * 0.5), 2800.0), s * step, 0.22)
    for at, beats, name in chords:
        hold = beats * beat / SR
        last = name == "I" and at > 0
        for iv in MAJOR[name][:3]:
            add(out, voice(freq(60 + iv), hold, "tri", 0.02, 0.2, 0.7, hold * (0.7 if last else 0.2), 1800.0),
                at * beat, 0.12)
        add(out, pluck(freq(36 + MAJOR[name][0]), hold, "tri", 0.3), at * beat, 0.45)
        add(out, kick(), at * beat, 0.4)
    return out
