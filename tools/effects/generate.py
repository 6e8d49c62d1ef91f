#!/usr/bin/env python3
"""Writes the effect templates of content/Prefabs/Effects: one per effect the game plays.

Each template is a root with an EffectPlayer and a "Particles" child holding the particle system
the player starts. One-off effects burst and end after their duration; trails, fires and the
looping obstacle effects emit until whoever played them stops them.

Run from anywhere: python3 tools/effects/generate.py [--out CONTENT_FOLDER]
"""
import argparse
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))

# name: (kind, duration s, particle lifetime s, particles: burst count or rate per second)
BURST, LOOP = "burst", "loop"
EFFECTS = {
    "Collect_Coin": (BURST, 0.5, 0.4, 6),
    "Character_Hit": (BURST, 0.8, 0.6, 14),
    "Obstacle_Crystalbeam": (LOOP, 2.0, 0.8, 12),
    "Effect_Win_Confetti_in_Game": (BURST, 3.0, 2.5, 60),
    "Effect_Collect_Powerup": (BURST, 0.8, 0.6, 16),
    "Effect_PowerUp_LongDistance_Shine_Yellow": (LOOP, 1.0, 0.8, 6),
    "Obstacle_Crystalbeam_Wall": (LOOP, 2.0, 0.8, 20),
    "Effect_Crystal_Spark_Orb": (BURST, 0.6, 0.5, 10),
    "Effect_Collide_LiquidSplash_Green": (BURST, 0.8, 0.7, 18),
    "Effect_Character_Obstacle_Collision_01": (BURST, 0.7, 0.5, 12),
    "Effect_SpeedLines_in_Space": (LOOP, 1.0, 0.5, 30),
    "Effect_SpeedLines_in_Space_Intense": (LOOP, 1.0, 0.4, 60),
    "Effect_Lawnmower_GrassTrail": (LOOP, 1.0, 0.6, 20),
    "Effect_Crystalbeam_Wall_Inner_Looping": (LOOP, 2.0, 1.0, 10),
    "Effect_Crystalbeam_Wall_Outer_Looping": (LOOP, 2.0, 1.0, 10),
    "Effect_Sleeping_Gas_Atmospheric_2D": (LOOP, 4.0, 3.0, 4),
    "Effect_Trick_Get_Vehicle": (BURST, 1.0, 0.8, 20),
    "Effect_Trick_Performed_BASIC": (BURST, 1.0, 0.8, 12),
    "Effect_Trick_Performed_GREAT": (BURST, 1.2, 0.9, 24),
    "Effect_Trick_Performed_PERFECT": (BURST, 1.5, 1.0, 40),
    "Effect_Trick_Trail_BASIC": (LOOP, 1.0, 0.4, 15),
    "Effect_Trick_Trail_GREAT": (LOOP, 1.0, 0.5, 25),
    "Effect_Trick_Trail_PERFECT": (LOOP, 1.0, 0.6, 40),
    "Effect_ObstacleDestroy_Shockwave": (BURST, 1.0, 0.7, 30),
    "Effect_Teleport_In": (BURST, 1.0, 0.8, 24),
    "Effect_Teleport_Out": (BURST, 1.0, 0.8, 24),
    "Effect_Rocket_Fire": (LOOP, 1.0, 0.3, 40),
    "Effect_Scooter_Fire": (LOOP, 1.0, 0.3, 30),
    "Effect_Character_Power_Boom": (BURST, 1.0, 0.8, 30),
    "Obstacle_Geysir": (LOOP, 3.0, 1.5, 16),
    "Obstacle_StormSpew": (LOOP, 3.0, 1.2, 20),
    "Obstacle_Steam": (LOOP, 3.0, 1.5, 12),
    "Obstacle_BlueBurner": (LOOP, 2.0, 0.6, 24),
    "WormholeCanvas": (LOOP, 2.0, 1.0, 20),
    "Effect_SuperHero_Landing_Land": (BURST, 1.2, 0.9, 36),
}


# How each effect's particles look: colour (with alpha), size in metres and speed. Pick-ups
# sparkle in their colour, hits flash red and white, fires burn orange; the rest stay white.
GOLD, WHITE, RED, ORANGE, CYAN, VIOLET, GREEN = ([1, 0.85, 0.25, 1], [1, 1, 1, 0.9], [1, 0.3, 0.25, 1],
                                                  [1, 0.55, 0.15, 1], [0.4, 0.9, 1, 1], [0.7, 0.45, 1, 1],
                                                  [0.45, 0.95, 0.4, 1])
LOOKS = {
    "Collect_Coin": (GOLD, 0.18, 1.6),
    "Character_Hit": (RED, 0.28, 2.2),
    "Effect_Win_Confetti_in_Game": ([1, 0.6, 0.8, 1], 0.22, 2.5),
    "Effect_Collect_Powerup": (CYAN, 0.25, 2.0),
    "Effect_PowerUp_LongDistance_Shine_Yellow": (GOLD, 0.35, 0.6),
    "Effect_Crystal_Spark_Orb": (CYAN, 0.2, 1.8),
    "Effect_Collide_LiquidSplash_Green": (GREEN, 0.25, 2.0),
    "Effect_Character_Obstacle_Collision_01": (WHITE, 0.3, 2.5),
    "Effect_Trick_Get_Vehicle": (CYAN, 0.22, 2.0),
    "Effect_Trick_Performed_BASIC": (WHITE, 0.2, 2.0),
    "Effect_Trick_Performed_GREAT": (GOLD, 0.24, 2.4),
    "Effect_Trick_Performed_PERFECT": (VIOLET, 0.28, 2.8),
    "Effect_ObstacleDestroy_Shockwave": ([0.85, 0.8, 0.7, 1], 0.4, 3.5),
    "Effect_Teleport_In": (VIOLET, 0.25, 2.0),
    "Effect_Teleport_Out": (VIOLET, 0.25, 2.0),
    "Effect_Rocket_Fire": (ORANGE, 0.3, 1.2),
    "Effect_Scooter_Fire": (ORANGE, 0.22, 1.0),
    "Effect_Character_Power_Boom": (GOLD, 0.35, 3.0),
    "Obstacle_Geysir": (CYAN, 0.3, 2.5),
    "Obstacle_Steam": ([0.95, 0.95, 0.95, 0.6], 0.45, 1.2),
    "Obstacle_BlueBurner": ([0.35, 0.55, 1, 1], 0.25, 1.5),
    "Effect_SuperHero_Landing_Land": (GOLD, 0.35, 3.0),
}


def template(name, kind, duration, lifetime, amount):
    particles = {
        "duration": duration,
        "loop": kind == LOOP,
        "startLifetime": lifetime,
        "playOnAwake": False,
        "maxParticles": 200,
        "emissionRate": float(amount) if kind == LOOP else 0.0,
        "bursts": [] if kind == LOOP else [[0.0, amount]],
    }
    if name in LOOKS:
        colour, size, speed = LOOKS[name]
        particles.update({"startColor": colour, "startSize": size, "startSpeed": speed})
    player = {
        "PrePlayFrames": 1,
        "ParticleSystems": ["Particles"],
        "Duration": duration,
        "Indefinite": kind == LOOP,
    }
    return {
        "name": name,
        "components": [{"type": "EffectPlayer", "fields": player}],
        "children": [{"name": "Particles", "components": [{"type": "ParticleSystem", "fields": particles}]}],
    }


# The wormhole a teleport opens: a world-space canvas, hidden until the teleport shows it, whose first
# child is the image it fades in from clear white; it stands on the road from the portal's foot.
WORMHOLE_SIZE = 8.0


def wormhole(root):
    root["active"] = False
    root["components"] += [
        {"type": "RectTransform", "fields": {"sizeDelta": [WORMHOLE_SIZE, WORMHOLE_SIZE], "pivot": [0.5, 0.0]}},
        {"type": "Canvas", "fields": {"renderMode": 2, "sortingOrder": 100}},
    ]
    image = {"name": "Image", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0],
                                             "sizeDelta": [0, 0], "pivot": [0.5, 0.5]}},
        {"type": "Image", "fields": {"color": [1, 1, 1, 0], "raycastTarget": False}},
    ]}
    root["children"].insert(0, image)
    return root


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=CONTENT, help="content folder to write into")
    out = os.path.join(parser.parse_args().out, "Prefabs", "Effects")
    os.makedirs(out, exist_ok=True)
    for name, (kind, duration, lifetime, amount) in EFFECTS.items():
        with open(os.path.join(out, name + ".prefab"), "w", encoding="utf-8") as f:
            root = template(name, kind, duration, lifetime, amount)
            json.dump(wormhole(root) if name == "WormholeCanvas" else root, f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
