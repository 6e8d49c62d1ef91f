"""Small synthesis kit for the game's sounds: oscillators, envelopes, noise and filters over plain
lists of floats (-1..1). Standard library only; every random draw comes from a seeded Random so the
output is the same byte for byte on every run."""
import math
import struct
import wave

TAU = 2.0 * math.pi


def silence(n):
    return [0.0] * n


def osc(phase, shape):
    """One sample of a periodic wave at `phase` in cycles."""
    p = phase - math.floor(phase)
    if shape == "sine":
        return math.sin(TAU * p)
    if shape == "tri":
        return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
    if shape == "square":
        return 1.0 if p < 0.5 else -1.0
    if shape == "pulse":
        return 1.0 if p < 0.25 else -1.0
    if shape == "saw":
        return 2.0 * p - 1.0
    raise ValueError(shape)


def tone(sr, dur, f0, f1=None, shape="sine", curve="exp", harmonics=None, vibrato=(0.0, 0.0)):
    """A tone of `dur` seconds gliding from f0 to f1 (exponentially or linearly). `harmonics` is a
    list of (multiple, gain) added on top of the fundamental; `vibrato` is (rate Hz, depth ratio)."""
    f1 = f0 if f1 is None else f1
    n = max(1, int(dur * sr))
    out = [0.0] * n
    phase = 0.0
    parts = [(1.0, 1.0)] + list(harmonics or [])
    vr, vd = vibrato
    for i in range(n):
        t = i / n
        f = f0 * (f1 / f0) ** t if curve == "exp" else f0 + (f1 - f0) * t
        if vd:
            f *= 1.0 + vd * math.sin(TAU * vr * i / sr)
        phase += f / sr
        s = 0.0
        for mult, gain in parts:
            s += gain * osc(phase * mult, shape if mult == 1.0 else "sine")
        out[i] = s
    return out


def noise(rng, n):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def lowpass(xs, cutoff, sr):
    """One-pole low pass; `cutoff` is Hz or a function of the sample index."""
    out = [0.0] * len(xs)
    y = 0.0
    fixed = not callable(cutoff)
    a = 1.0 - math.exp(-TAU * cutoff / sr) if fixed else 0.0
    for i, x in enumerate(xs):
        if not fixed:
            a = 1.0 - math.exp(-TAU * max(10.0, cutoff(i)) / sr)
        y += a * (x - y)
        out[i] = y
    return out


def highpass(xs, cutoff, sr):
    low = lowpass(xs, cutoff, sr)
    return [x - l for x, l in zip(xs, low)]


def bandpass(xs, centre, q, sr, laps=1):
    """State-variable band pass; `centre` is Hz or a function of the sample index. With laps > 1 the
    signal is run through again from the state the last lap left, so a looped signal stays seamless."""
    out = [0.0] * len(xs)
    low = band = 0.0
    fixed = not callable(centre)
    damp = 1.0 / q
    f = 2.0 * math.sin(math.pi * min(centre, sr / 6.0) / sr) if fixed else 0.0
    for _ in range(laps):
        for i, x in enumerate(xs):
            if not fixed:
                f = 2.0 * math.sin(math.pi * min(max(20.0, centre(i)), sr / 6.0) / sr)
            high = x - low - damp * band
            band += f * high
            low += f * band
            out[i] = band
    return out


def env_adsr(n, sr, attack, decay, sustain, release):
    """Attack, decay to `sustain`, hold, then release to zero at the last sample (seconds)."""
    a = max(1, int(attack * sr))
    d = max(1, int(decay * sr))
    r = max(1, int(release * sr))
    out = [0.0] * n
    for i in range(n):
        if i < a:
            v = i / a
        elif i < a + d:
            v = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            v = sustain
        left = n - 1 - i
        if left < r:
            v *= left / r
        out[i] = v
    return out


def env_perc(n, sr, attack, decay_time):
    """Fast attack then exponential decay (time to -60 dB); the tail is faded to zero."""
    a = max(1, int(attack * sr))
    k = math.log(1000.0) / max(1e-4, decay_time * sr)
    tail = max(1, int(0.004 * sr))
    out = [0.0] * n
    for i in range(n):
        v = i / a if i < a else math.exp(-k * (i - a))
        left = n - 1 - i
        if left < tail:
            v *= left / tail
        out[i] = v
    return out


def apply(xs, env, gain=1.0):
    return [x * e * gain for x, e in zip(xs, env)]


def add(dst, src, at=0, gain=1.0):
    """Mixes `src` into `dst` from sample `at`, growing `dst` when needed."""
    end = at + len(src)
    if end > len(dst):
        dst.extend([0.0] * (end - len(dst)))
    for i, s in enumerate(src):
        dst[at + i] += s * gain
    return dst


def add_wrapped(dst, src, at, gain=1.0):
    """Mixes `src` into the loop `dst` from `at`, wrapping past the end to the start."""
    n = len(dst)
    for i, s in enumerate(src):
        dst[(at + i) % n] += s * gain
    return dst


def fade_edges(xs, sr, fade_in=0.002, fade_out=0.006):
    n = len(xs)
    fi = max(1, int(fade_in * sr))
    fo = max(1, int(fade_out * sr))
    for i in range(min(fi, n)):
        xs[i] *= i / fi
    for i in range(min(fo, n)):
        xs[n - 1 - i] *= i / fo
    return xs


def rms(xs):
    return math.sqrt(sum(x * x for x in xs) / max(1, len(xs)))


def peak(xs):
    return max((abs(x) for x in xs), default=0.0)


def level(xs, target_rms, max_peak):
    """Scales to `target_rms`, or less when the peak would pass `max_peak`."""
    r, p = rms(xs), peak(xs)
    if p == 0.0:
        raise ValueError("silent sound")
    g = min(target_rms / r, max_peak / p)
    return [x * g for x in xs]


def quiet_seam(xs, search):
    """Rotates a loop so that it starts where the signal is closest to a still zero crossing within
    the first `search` samples: the joint from the last sample to the first is then a small step."""
    n = len(xs)
    best, at = None, 0
    for i in range(min(search, n)):
        cost = abs(xs[i]) + abs(xs[i] - xs[i - 1])
        if best is None or cost < best:
            best, at = cost, i
    return xs[at:] + xs[:at]


def to_pcm16(xs):
    return [max(-32767, min(32767, int(round(x * 32767.0)))) for x in xs]


def write_wav(path, sr, xs):
    samples = to_pcm16(xs)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sr)
        w.writeframes(struct.pack("<%dh" % len(samples), *samples))
