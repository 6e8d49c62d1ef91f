"""The one-shot effects (Audio/Effect) and the looping effects (Audio/Loop), one recipe per file,
each shaped after the event whose name it carries."""
import math

from synth import (TAU, add, add_wrapped, apply, bandpass, env_adsr, env_perc, highpass, lowpass,
                   noise, osc, silence, tone)

SR = 22050


def note(n):
    """Frequency of MIDI note `n`."""
    return 440.0 * 2.0 ** ((n - 69) / 12.0)


def secs(t):
    return int(t * SR)


# --- building blocks -------------------------------------------------------------------------

def ping(f, dur, shape="sine", bright=0.3, attack=0.002):
    """A struck, bell-like note."""
    x = tone(SR, dur, f, shape=shape, harmonics=[(2.0, bright), (3.0, bright * 0.35)])
    return apply(x, env_perc(len(x), SR, attack, dur))


def beep(f, dur, shape="square", gain=1.0):
    x = tone(SR, dur, f, shape=shape)
    x = lowpass(x, 4500.0, SR)
    return apply(x, env_adsr(len(x), SR, 0.003, 0.02, 0.8, 0.02), gain)


def sweep(f0, f1, dur, shape="square", cutoff=3500.0, curve="exp", vibrato=(0.0, 0.0)):
    x = tone(SR, dur, f0, f1, shape=shape, curve=curve, vibrato=vibrato)
    x = lowpass(x, cutoff, SR)
    return apply(x, env_adsr(len(x), SR, 0.005, dur * 0.4, 0.6, dur * 0.4))


def thump(f0, f1, dur, click=0.3, rng=None):
    """A low body hit: a falling sine and, with `rng`, a puff of dull noise on its front."""
    x = tone(SR, dur, f0, f1)
    x = apply(x, env_perc(len(x), SR, 0.002, dur))
    if rng is not None and click:
        n = lowpass(noise(rng, secs(0.05)), 900.0, SR)
        add(x, apply(n, env_perc(len(n), SR, 0.001, 0.05)), 0, click * 3.0)
    return x


def burst(rng, dur, low, high, decay=None, attack=0.002):
    """A band of noise between `low` and `high` Hz that dies away."""
    x = noise(rng, secs(dur))
    x = lowpass(highpass(x, low, SR), high, SR)
    return apply(x, env_perc(len(x), SR, attack, decay or dur))


def swish(rng, dur, f0, f1, q=2.5, peak_at=0.5):
    """Noise through a band pass gliding from f0 to f1, swelling and fading: air moving past."""
    n = secs(dur)
    x = noise(rng, n)
    x = bandpass(x, lambda i: f0 * (f1 / f0) ** (i / n), q, SR)
    env = [0.0] * n
    top = max(1, int(n * peak_at))
    for i in range(n):
        env[i] = math.sin(0.5 * math.pi * i / top) if i < top else math.cos(0.5 * math.pi * (i - top) / max(1, n - top))
    return apply(x, env)


def arpeggio(notes, step, length, shape="square", bright=0.2, gain=1.0):
    out = silence(secs(step * (len(notes) - 1) + length))
    for k, n in enumerate(notes):
        add(out, ping(note(n), length, shape=shape, bright=bright), secs(step * k), gain)
    return lowpass(out, 6000.0, SR)


def metal(rng, f, dur, partials=(1.0, 2.76, 5.40, 8.93)):
    """Inharmonic partials: a clank of struck metal."""
    out = silence(secs(dur))
    for k, m in enumerate(partials):
        p = tone(SR, dur, f * m)
        add(out, apply(p, env_perc(len(p), SR, 0.001, dur / (1 + k * 0.7))), 0, 1.0 / (1 + k))
    add(out, burst(rng, 0.03, 2000.0, 7000.0), 0, 0.5)
    return out


def crash(rng, body, noise_top, dur, thud_gain=1.0, debris=6):
    """A collision: a noise burst over a low thud and a few bits of debris after it."""
    out = burst(rng, dur, 150.0, noise_top, decay=dur * 0.7)
    add(out, thump(body * 1.6, body * 0.6, dur * 0.8, rng=rng), 0, 1.4 * thud_gain)
    for k in range(debris):
        at = secs(0.04 + rng.uniform(0.0, dur * 0.6))
        add(out, burst(rng, 0.03, 1500.0, 6000.0), at, 0.25 * rng.uniform(0.5, 1.0))
    return out


def crunch(rng, dur, grains=14, top=5000.0):
    """Something breaking: a quick run of short, rough grains."""
    out = silence(secs(dur))
    for k in range(grains):
        at = secs(dur * 0.7 * (k / grains) ** 1.4)
        g = burst(rng, 0.04, rng.uniform(300.0, 900.0), top * rng.uniform(0.5, 1.0))
        add(out, g, at, rng.uniform(0.4, 1.0) * (1.0 - 0.6 * k / grains))
    add(out, thump(110.0, 55.0, 0.25, rng=rng), 0, 0.9)
    return out


def chord(notes, dur, shape="tri", attack=0.01, gain=1.0):
    out = silence(secs(dur))
    for n in notes:
        x = tone(SR, dur, note(n), shape=shape, harmonics=[(2.0, 0.2)])
        add(out, apply(x, env_adsr(len(x), SR, attack, dur * 0.3, 0.6, dur * 0.5)), 0, gain / len(notes))
    return lowpass(out, 5000.0, SR)


def character_jump(low, high, dur, shape, vibrato):
    """A character's jump: its own rising sweep and a little air under it."""
    return sweep(note(low), note(high), dur, shape=shape, cutoff=3000.0, vibrato=vibrato)


def character_hit(rng, body, top, grit):
    return crash(rng, body, top, 0.45, thud_gain=1.1, debris=grit)


# --- one-shot effects ------------------------------------------------------------------------

def coin(rng):
    out = ping(note(83), 0.12, bright=0.25)            # B5
    add(out, ping(note(88), 0.32, bright=0.25), secs(0.07))  # E6
    return out


def token(rng):
    out = ping(note(79), 0.12, shape="pulse", bright=0.1)    # G5
    add(out, ping(note(86), 0.30, shape="pulse", bright=0.1), secs(0.08))  # D6
    return lowpass(out, 5000.0, SR)


def double_coin(rng):
    out = silence(0)
    for k, at in enumerate((0.0, 0.16)):
        add(out, ping(note(83 + 5 * k), 0.10), secs(at))
        add(out, ping(note(88 + 5 * k), 0.22), secs(at + 0.06))
    return out


def pickup(rng):
    return arpeggio([72, 79, 84, 88], 0.05, 0.18, shape="tri", bright=0.4)


def skill_start(rng):
    out = arpeggio([60, 64, 67, 72, 76], 0.06, 0.20, shape="square", bright=0.1)
    add(out, sweep(200.0, 800.0, 0.30, shape="saw", cutoff=2500.0), 0, 0.35)
    return out


def skill_end(rng):
    return arpeggio([79, 76, 72, 67, 60], 0.07, 0.20, shape="square", bright=0.1)


def jump(rng):
    return sweep(280.0, 720.0, 0.18, shape="square", cutoff=3000.0)


def landing(rng):
    out = thump(130.0, 55.0, 0.20, click=0.25, rng=rng)
    add(out, burst(rng, 0.08, 200.0, 1200.0), 0, 0.3)
    return out


def fast_landing(rng):
    out = thump(160.0, 45.0, 0.28, click=0.5, rng=rng)
    add(out, burst(rng, 0.12, 400.0, 3500.0, decay=0.1), 0, 0.55)
    return out


def lane_change(rng):
    return swish(rng, 0.17, 600.0, 2400.0, q=2.0, peak_at=0.4)


def minor_hit(rng):
    out = thump(180.0, 90.0, 0.18, click=0.5, rng=rng)
    add(out, burst(rng, 0.10, 500.0, 3000.0), secs(0.005), 0.5)
    return out


def beam(rng):
    x = tone(SR, 0.5, 700.0, 1500.0, shape="saw", vibrato=(30.0, 0.03))
    x = lowpass(x, 3000.0, SR)
    return apply(x, env_adsr(len(x), SR, 0.01, 0.1, 0.7, 0.2))


def upgrade(rng):
    out = arpeggio([67, 71, 74, 79, 83], 0.07, 0.25, shape="tri", bright=0.3)
    add(out, ping(note(91), 0.3, bright=0.1), secs(0.33), 0.4)
    return out


def mission_unlock(rng):
    out = chord([67, 71, 74], 0.22, shape="square")
    add(out, chord([72, 76, 79, 84], 0.55, shape="square"), secs(0.18))
    return out


def site_unlock(rng):
    out = arpeggio([60, 64, 67, 72], 0.09, 0.25, shape="square", bright=0.15)
    add(out, chord([60, 67, 72, 76], 0.75, shape="saw"), secs(0.34), 1.2)
    return out


def rank_up(rng):
    out = arpeggio([62, 66, 69, 74, 78], 0.06, 0.2, shape="pulse", bright=0.1)
    add(out, chord([74, 78, 81, 86], 0.55, shape="tri"), secs(0.28), 1.2)
    return out


def doors(rng):
    out = swish(rng, 0.45, 300.0, 900.0, q=1.5, peak_at=0.6)
    add(out, thump(140.0, 80.0, 0.15, rng=rng), secs(0.40), 0.9)
    return out


def open_door(rng):
    out = lowpass(noise(rng, secs(0.75)), 500.0, SR)
    out = apply(out, env_adsr(len(out), SR, 0.15, 0.2, 0.7, 0.2), 2.0)
    rumble = lowpass(tone(SR, 0.7, 60.0, 50.0, shape="saw"), 300.0, SR)
    add(out, apply(rumble, env_adsr(len(rumble), SR, 0.1, 0.2, 0.6, 0.2)), 0, 0.6)
    add(out, metal(rng, 180.0, 0.3), secs(0.68), 0.5)
    return out


def enter(rng):
    out = swish(rng, 0.5, 1500.0, 250.0, q=1.2, peak_at=0.3)
    add(out, thump(90.0, 50.0, 0.3), secs(0.05), 0.4)
    return out


def click(rng):
    x = tone(SR, 0.028, 2600.0, 1800.0)
    x = apply(x, env_perc(len(x), SR, 0.0005, 0.02))
    add(x, burst(rng, 0.01, 2500.0, 8000.0), 0, 0.4)
    return x


def press(rng):
    x = tone(SR, 0.06, 900.0, 600.0, shape="tri")
    x = apply(x, env_perc(len(x), SR, 0.001, 0.05))
    add(x, burst(rng, 0.015, 800.0, 4000.0), 0, 0.3)
    return x


def bling(rng):
    out = ping(note(96), 0.35, bright=0.2)
    add(out, ping(note(96) * 1.006, 0.35, bright=0.2), secs(0.01), 0.6)
    add(out, ping(note(103), 0.25, bright=0.1), secs(0.05), 0.3)
    return out


def star_light(rng):
    out = silence(0)
    for k, n in enumerate((88, 91, 95, 100)):
        add(out, ping(note(n), 0.35 - 0.05 * k, bright=0.15), secs(0.04 * k), 0.8 - 0.1 * k)
    add(out, swish(rng, 0.3, 3000.0, 6000.0, q=3.0), 0, 0.15)
    return out


def open_panel(rng):
    out = swish(rng, 0.18, 800.0, 2500.0, q=2.0)
    add(out, ping(note(76), 0.12, shape="tri"), secs(0.04), 0.6)
    add(out, ping(note(83), 0.2, shape="tri"), secs(0.10), 0.6)
    return out


def reward_shown(rng):
    out = silence(0)
    for k in range(10):
        add(out, ping(note(72 + 2 * k + (k % 2)), 0.15, bright=0.2), secs(0.035 * k), 0.5 + 0.05 * k)
    add(out, ping(note(96), 0.35, bright=0.1), secs(0.36), 0.7)
    return out


def reward_collected(rng):
    out = coin(rng)
    for k in range(5):
        add(out, ping(note(rng.choice((88, 91, 95, 100))), 0.15, bright=0.2), secs(0.12 + 0.06 * k), 0.5)
    add(out, chord([72, 76, 79], 0.4, shape="tri"), secs(0.1), 0.7)
    return out


def wheel_get(rng):
    out = silence(0)
    at = 0.0
    for k in range(8):
        add(out, press(rng), secs(at), 0.5)
        at += 0.09 - 0.007 * k
    add(out, ping(note(84), 0.45, bright=0.3), secs(at + 0.03))
    add(out, ping(note(91), 0.45, bright=0.2), secs(at + 0.07), 0.6)
    return out


def teleport_in(rng):
    out = swish(rng, 0.45, 400.0, 4000.0, q=3.0, peak_at=0.7)
    add(out, sweep(300.0, 1400.0, 0.4, shape="tri", vibrato=(25.0, 0.04)), 0, 0.4)
    return out


def teleport_out(rng):
    out = swish(rng, 0.45, 4000.0, 400.0, q=3.0, peak_at=0.3)
    add(out, sweep(1400.0, 300.0, 0.4, shape="tri", vibrato=(25.0, 0.04)), 0, 0.4)
    return out


def special_jump_big(rng):
    out = sweep(110.0, 440.0, 0.45, shape="saw", cutoff=1800.0, vibrato=(9.0, 0.05))
    add(out, swish(rng, 0.45, 300.0, 2000.0), 0, 0.5)
    return out


def special_jump_long(rng):
    out = sweep(220.0, 1100.0, 0.7, shape="square", cutoff=2500.0, curve="lin")
    add(out, swish(rng, 0.7, 500.0, 3000.0, peak_at=0.7), 0, 0.4)
    return out


def special_jump_small(rng):
    return sweep(500.0, 1100.0, 0.12, shape="pulse", cutoff=3500.0)


def goggles(rng):
    x = tone(SR, 0.6, 120.0, 700.0, shape="saw")
    n = len(x)
    x = lowpass(x, lambda i: 300.0 + 3000.0 * i / n, SR)
    out = apply(x, env_adsr(n, SR, 0.02, 0.2, 0.8, 0.15))
    add(out, ping(note(88), 0.2), secs(0.45), 0.5)
    return out


def spring(rng):
    x = tone(SR, 0.5, 180.0, 420.0, shape="tri", vibrato=(14.0, 0.25))
    return apply(x, env_perc(len(x), SR, 0.003, 0.5))


def magnet(rng):
    out = silence(secs(0.6))
    n = len(out)
    for f, g in ((220.0, 1.0), (330.0, 0.6), (440.0, 0.4)):
        x = tone(SR, 0.6, f, f * 1.5)
        add(out, x, 0, g)
    out = [x * (0.6 + 0.4 * math.sin(TAU * (6.0 + 10.0 * i / n) * i / SR)) for i, x in enumerate(out)]
    return apply(out, env_adsr(n, SR, 0.03, 0.1, 0.8, 0.15))


def fly(rng):
    out = swish(rng, 0.8, 300.0, 2500.0, q=1.0, peak_at=0.6)
    eng = lowpass(tone(SR, 0.8, 90.0, 260.0, shape="saw"), 1200.0, SR)
    add(out, apply(eng, env_adsr(len(eng), SR, 0.1, 0.2, 0.8, 0.2)), 0, 0.5)
    return out


def countdown(pitch):
    def make(rng):
        return beep(note(pitch), 0.16, shape="square")
    return make


def launch(rng):
    out = sweep(150.0, 900.0, 0.35, shape="saw", cutoff=2500.0)
    add(out, swish(rng, 0.4, 400.0, 3500.0, q=1.5, peak_at=0.4), 0, 0.7)
    return out


def stunt_land(rng):
    out = thump(120.0, 45.0, 0.3, click=0.5, rng=rng)
    skid = bandpass(noise(rng, secs(0.3)), 1800.0, 4.0, SR)
    add(out, apply(skid, env_adsr(len(skid), SR, 0.01, 0.1, 0.5, 0.15)), secs(0.03), 0.5)
    return out


def air(rng):
    out = swish(rng, 0.6, 700.0, 1400.0, q=1.2, peak_at=0.5)
    add(out, swish(rng, 0.6, 1400.0, 700.0, q=1.2, peak_at=0.5), 0, 0.5)
    return out


def completed(rng):
    out = arpeggio([72, 76, 79], 0.09, 0.2, shape="square", bright=0.1)
    add(out, chord([72, 76, 79, 84], 0.6, shape="square"), secs(0.27))
    return out


def fail(rng):
    out = silence(0)
    for k, (n, d) in enumerate(((67, 0.2), (66, 0.2), (65, 0.2), (64, 0.5))):
        x = tone(SR, d, note(n), note(n) * (0.94 if k == 3 else 1.0), shape="saw", vibrato=(5.0, 0.012 * (k == 3)))
        x = lowpass(x, 1400.0, SR)
        add(out, apply(x, env_adsr(len(x), SR, 0.01, 0.05, 0.8, 0.06)), secs(0.2 * k))
    return out


def cage(rng):
    out = metal(rng, 310.0, 0.5)
    add(out, metal(rng, 370.0, 0.35), secs(0.08), 0.6)
    return out


def mushroom(rng):
    x = tone(SR, 0.3, 250.0, 900.0, shape="sine", vibrato=(20.0, 0.1))
    out = apply(x, env_perc(len(x), SR, 0.003, 0.3))
    add(out, thump(150.0, 90.0, 0.08), 0, 0.6)
    return out


def car(base, horn, dur):
    def make(rng):
        n = secs(dur)
        eng = tone(SR, dur, base, base * 0.8, shape="saw", vibrato=(12.0, 0.04))
        eng = lowpass(eng, 900.0, SR)
        out = apply(eng, env_adsr(n, SR, 0.1, 0.2, 0.7, 0.3), 0.7)
        rumble = lowpass(noise(rng, n), 400.0, SR)
        add(out, apply(rumble, env_adsr(n, SR, 0.1, 0.2, 0.7, 0.3)), 0, 1.5)
        h = silence(secs(0.3))
        for f in horn:
            add(h, tone(SR, 0.3, f, shape="square"), 0, 0.5)
        h = lowpass(h, 2500.0, SR)
        add(out, apply(h, env_adsr(len(h), SR, 0.01, 0.05, 0.9, 0.05)), secs(0.05), 0.5)
        return out
    return make


def brooster_break(rng):
    out = crunch(rng, 0.45, grains=10, top=6000.0)
    add(out, sweep(900.0, 200.0, 0.25, shape="saw", cutoff=3000.0), 0, 0.6)
    return out


EFFECTS = {
    "Air": air,
    "Beam": beam,
    "Bling": bling,
    "Brock": lambda rng: crunch(rng, 0.4),
    "BroosterBrock": brooster_break,
    "Cage": cage,
    "Car_Big": car(55.0, (196.0, 247.0), 0.9),
    "Car_Small": car(110.0, (440.0, 554.0), 0.6),
    "Change": lane_change,
    "ChuangChu": teleport_out,
    "ChuangRu": teleport_in,
    "CiLi": magnet,
    "Click": click,
    "Completed": completed,
    "Doors": doors,
    "DoubleCoin": double_coin,
    "Enter": enter,
    "Fail": fail,
    "FastLanding": fast_landing,
    "Fly": fly,
    "HuMuJing": goggles,
    "Jump": jump,
    "JumpLand": stunt_land,
    "JumpLaunch": launch,
    "Jump_DiroVude": lambda rng: character_jump(55, 74, 0.22, "saw", (0.0, 0.0)),
    "Jump_RoDurEdo": lambda rng: character_jump(48, 62, 0.26, "square", (18.0, 0.03)),
    "Jump_RudiVe": lambda rng: character_jump(62, 79, 0.16, "tri", (0.0, 0.0)),
    "Jump_Yolvar": lambda rng: character_jump(57, 76, 0.20, "pulse", (0.0, 0.0)),
    "Jump_ZuzirOreRo": lambda rng: character_jump(60, 84, 0.24, "sine", (12.0, 0.05)),
    "Landing": landing,
    "Minor": minor_hit,
    "MissionUnlock": mission_unlock,
    "Mushroom": mushroom,
    "One": countdown(81),
    "Open": open_panel,
    "OpenDoor": open_door,
    "Press": press,
    "QiDong": skill_start,
    "RankUp": rank_up,
    "RewardCollected": reward_collected,
    "RewardShown": reward_shown,
    "RoDurEdoCollide": lambda rng: character_hit(rng, 60.0, 2500.0, 4),
    "RudiVeCollider": lambda rng: character_hit(rng, 95.0, 5000.0, 7),
    "ShouJiDaoJu": pickup,
    "ShouJiJinBi": coin,
    "SiteUnlock": site_unlock,
    "SpecialJumpB": special_jump_big,
    "SpecialJumpL": special_jump_long,
    "SpecialJumpS": special_jump_small,
    "StarLight": star_light,
    "Stop": skill_end,
    "TanHuang": spring,
    "Three": countdown(79),
    "TokenCollect": token,
    "Two": countdown(80),
    "Upgrade": upgrade,
    "WheelGet": wheel_get,
    "XingLinCollider": lambda rng: character_hit(rng, 80.0, 4000.0, 9),
    "YolvarCollide": lambda rng: character_hit(rng, 70.0, 3000.0, 5),
    "ZhuangJi": lambda rng: crash(rng, 65.0, 4500.0, 0.7),
    "ZuzirOreRoCollider": lambda rng: character_hit(rng, 110.0, 6000.0, 3),
}


# --- looping effects: built on a circle of `n` samples so the end runs into the start ------------

def loop_wind(rng):
    n = secs(2.0)
    x = noise(rng, n)
    x = bandpass(x, lambda i: 700.0 + 450.0 * math.sin(TAU * i / n) + 200.0 * math.sin(TAU * 3 * i / n), 1.5, SR, laps=2)
    return [v * (0.75 + 0.25 * math.sin(TAU * 2 * i / n)) for i, v in enumerate(x)]


def loop_spin(rng):
    n = secs(1.0)
    out = [0.0] * n
    for i in range(n):
        t = i / SR
        whir = osc(180.0 * t, "saw") * 0.4 + osc(360.0 * t, "sine") * 0.4
        out[i] = whir * (0.55 + 0.45 * math.sin(TAU * 8.0 * t))
    return lowpass_loop(out, 2000.0)


def loop_jet(rng):
    n = secs(1.0)
    x = noise(rng, n)
    roar = bandpass(x, 400.0, 0.8, SR, laps=2)
    out = [0.0] * n
    for i in range(n):
        t = i / SR
        out[i] = roar[i] * (0.7 + 0.3 * math.sin(TAU * 16.0 * t)) + 0.3 * osc(70.0 * t, "saw")
    return lowpass_loop(out, 1500.0)


def loop_countdown(rng):
    n = secs(1.0)
    out = [0.0] * n
    # A ticking beep on each half second, high then low, like a clock running out.
    add_wrapped(out, beep(note(84), 0.11, shape="pulse"), 0)
    add_wrapped(out, beep(note(79), 0.11, shape="pulse"), secs(0.5), 0.9)
    return out


def loop_fire(rng):
    n = secs(2.0)
    roar = bandpass(noise(rng, n), 250.0, 0.7, SR, laps=2)
    out = [v * 1.5 for v in roar]
    hiss = bandpass(noise(rng, n), 3000.0, 1.0, SR, laps=2)
    add(out, hiss, 0, 0.2)
    for k in range(28):
        pop = burst(rng, 0.015, 1500.0, 7000.0)
        add_wrapped(out, pop, rng.randrange(n), rng.uniform(0.3, 0.9))
    return out


def lowpass_loop(xs, cutoff):
    """One-pole low pass run twice round the loop, keeping the second lap: no seam at the start."""
    return lowpass(xs + xs, cutoff, SR)[len(xs):]


LOOPS = {
    "Countdown": loop_countdown,
    "JumpJ": loop_jet,
    "Spin": loop_spin,
    "SpittingFire": loop_fire,
    "Wind": loop_wind,
}
