"""The poses of the runner's clips: curves that swing the figure's limbs, keyed on the parts the
figure's model names (Body at the hips, its Head, arms and legs). Each clip keeps the length, loop
flag and events it has; only its curves are written here, so the state graph times nothing new.

Angles are degrees about the part's pivot: on x a positive angle leans the body forward and swings
a hanging limb back; on z a positive angle turns a hanging limb out to the right.
"""

import json
import os

CLIP_DIR = "Animation/Brennic/Clips"
HIPS = 0.8

PARTS = ("Body", "Body/Head", "Body/ArmLeft", "Body/ArmRight", "Body/LegLeft", "Body/LegRight")


def stand(lean=0.0, arms=8.0, height=HIPS, tilt=0.0):
    return {"Body": {"y": height, "x": lean, "z": tilt}, "Body/Head": {"x": 0.0},
            "Body/ArmLeft": {"x": 0.0, "z": -arms}, "Body/ArmRight": {"x": 0.0, "z": arms},
            "Body/LegLeft": {"x": 0.0}, "Body/LegRight": {"x": 0.0}}


def pose(base=None, **parts):
    """A pose from `base` (standing), with parts named as Body, Head, ArmLeft... given as dicts."""
    out = {k: dict(v) for k, v in (base or stand()).items()}
    for name, values in parts.items():
        out["Body" if name == "Body" else f"Body/{name}"].update(values)
    return out


def stride(phase, lean=14.0, tilt=0.0, swing=42.0):
    """A running pose: phase 1 has the left leg forward, -1 the right."""
    return pose(stand(lean, 10.0, HIPS + (0.02 if phase == 0 else 0.0), tilt),
                LegLeft={"x": -swing * phase}, LegRight={"x": swing * phase},
                ArmLeft={"x": swing * 1.1 * phase, "z": -10.0}, ArmRight={"x": -swing * 1.1 * phase, "z": 10.0},
                Head={"x": -lean * 0.6})


def run_cycle(tilt=0.0):
    # Left forward, both under the body (hips up), right forward, under again, left forward.
    return [(0.0, stride(1, tilt=tilt)), (0.25, stride(0, tilt=tilt)), (0.5, stride(-1, tilt=tilt)),
            (0.75, stride(0, tilt=tilt)), (1.0, stride(1, tilt=tilt))]


TUCK = pose(stand(5.0), LegLeft={"x": -70.0}, LegRight={"x": -35.0}, ArmLeft={"x": -150.0, "z": -20.0},
            ArmRight={"x": -120.0, "z": 25.0}, Body={"y": HIPS + 0.15})
CROUCH = pose(stand(25.0, 20.0, HIPS - 0.22), LegLeft={"x": -35.0}, LegRight={"x": -25.0},
              ArmLeft={"x": 30.0}, ArmRight={"x": 30.0})
# A slide on the back: the body leans far back, the legs reach ahead along the road.
SLIDE = pose(stand(-68.0, 10.0, 0.42), LegLeft={"x": -22.0}, LegRight={"x": -14.0},
             ArmLeft={"x": 50.0, "z": -35.0}, ArmRight={"x": 50.0, "z": 35.0}, Head={"x": 45.0})
BALL = pose(stand(0.0, 10.0, 0.5), LegLeft={"x": -110.0}, LegRight={"x": -110.0}, ArmLeft={"x": -100.0},
            ArmRight={"x": -100.0}, Head={"x": 30.0})
# Falling straight down: arms thrown up, legs apart.
DROP = pose(stand(0.0, 30.0, HIPS + 0.1), ArmLeft={"x": -160.0, "z": -30.0}, ArmRight={"x": -160.0, "z": 30.0},
            LegLeft={"x": -25.0}, LegRight={"x": 20.0})
GLIDE = pose(stand(30.0, 85.0), LegLeft={"x": 15.0}, LegRight={"x": 25.0}, Head={"x": -25.0})
FLY = pose(stand(80.0, 10.0, HIPS + 0.4), ArmRight={"x": -170.0, "z": 0.0}, ArmLeft={"x": 20.0, "z": -10.0},
           LegLeft={"x": 5.0}, LegRight={"x": 12.0}, Head={"x": -65.0})
LYING = pose(stand(-90.0, 60.0, 0.22), LegLeft={"x": -5.0}, LegRight={"x": 8.0}, Head={"x": 10.0})
HIT = pose(stand(-22.0, 35.0), ArmLeft={"x": -60.0, "z": -40.0}, ArmRight={"x": -60.0, "z": 40.0},
           Head={"x": -20.0}, LegLeft={"x": -20.0})
CHEER = pose(stand(0.0, 20.0), ArmLeft={"x": -170.0, "z": -25.0}, ArmRight={"x": -170.0, "z": 25.0})


def cycle(*poses):
    n = len(poses) - 1
    return [(i / n, p) for i, p in enumerate(poses)]


def still(p):
    return [(0.0, p), (1.0, p)]


def turn(p, degrees):
    """The pose turning a whole way over the clip (a roll)."""
    keys = []
    for i in range(5):
        q = pose(p)
        q["Body"]["x"] = p["Body"]["x"] + degrees * i / 4
        keys.append((i / 4, q))
    return keys


def lean(p, tilt):
    return pose(p, Body={"z": tilt})


# Keys per clip, at times given as a share of the clip's length.
CLIP_POSES = {
    "Super_Zib_Run_Loop": run_cycle(),
    "Super_Zib_Wall_Run_Left_Loop": run_cycle(tilt=-20.0),
    "Super_Zib_Wall_Run_Right_Loop": run_cycle(tilt=20.0),
    "Super_Zib_Change_Lane_Left": cycle(stride(1), lean(stride(0), -15.0), stride(-1)),
    "Super_Zib_Change_Lane_Right": cycle(stride(1), lean(stride(0), 15.0), stride(-1)),
    "Super_Zib_Jump": cycle(CROUCH, TUCK),
    "Super_Zib_Jump_Air_Loop": cycle(TUCK, pose(TUCK, LegLeft={"x": -55.0}, LegRight={"x": -45.0}), TUCK),
    "Super_Zib_Land": cycle(CROUCH, stride(0)),
    "Super_Zib_Land_Quickly": cycle(CROUCH, stride(0)),
    "Super_Zib_Slide": cycle(stride(0), SLIDE),
    "Super_Zib_Roll": turn(BALL, 360.0),
    "Super_Zib_Drop_Loop": cycle(DROP, pose(DROP, ArmLeft={"x": -140.0}, ArmRight={"x": -175.0}), DROP),
    "Super_Zib_Glide_Loop": cycle(GLIDE, pose(GLIDE, ArmLeft={"z": -75.0}, ArmRight={"z": 75.0}), GLIDE),
    "Super_Zib_Hit": cycle(stride(0), HIT, stride(0)),
    "Super_Zib_Side_Collision_Left": cycle(stride(0), lean(HIT, 25.0), stride(0)),
    "Super_Zib_Side_Collision_Right": cycle(stride(0), lean(HIT, -25.0), stride(0)),
    "Super_Zib_Death_Phase_1_Fall": cycle(HIT, pose(LYING, Body={"x": -60.0, "y": 0.45}), LYING),
    "Super_Zib_Death_Phase_2_Loop": still(LYING),
    "Super_Zib_Death_Phase_3_End": still(LYING),
    "Super_Zib_Continue": cycle(LYING, CROUCH, stand()),
    "Super_Zib_Fly_Loop": cycle(FLY, pose(FLY, Body={"y": HIPS + 0.5}), FLY),
    "Super_Zib_Fly_Change_Lane_Left": still(lean(FLY, -25.0)),
    "Super_Zib_Fly_Change_Lane_Right": still(lean(FLY, 25.0)),
    "Super_Zib_In_Cannon_Loop": still(BALL),
    "Super_Zib_Jump_To_Cannon": cycle(CROUCH, TUCK, BALL),
    "Super_Zib_MM_Idle_Loop": cycle(stand(), pose(stand(2.0, 10.0, HIPS - 0.01), Head={"x": 4.0}), stand()),
    "Super_Zib_MM_Fidget": cycle(stand(), pose(stand(), ArmRight={"x": -90.0, "z": 30.0}, Head={"x": -10.0}),
                                 pose(stand(), ArmRight={"x": -120.0, "z": 50.0}), stand()),
    "Super_Zib_MM_Move_To_Position": run_cycle(),
    "Super_Zib_Prepare_Loop": cycle(CROUCH, pose(CROUCH, Body={"y": HIPS - 0.18}), CROUCH),
    "Super_Zib_Comp_Mission_General_Phase_1": cycle(stand(), CHEER, stand(), CHEER),
    "Super_Zib_Comp_Mission_General_Phase_2_Loop": cycle(CHEER, pose(CHEER, Body={"y": HIPS + 0.1}), CHEER),
    "Super_Zib_Complete_Mission_Phase_1_Airings": cycle(CROUCH, TUCK, CHEER, stand()),
    "Super_Zib_Complete_Mission_Phase_2_Dance_Loop": cycle(
        CHEER, pose(CHEER, Body={"z": 12.0}, ArmLeft={"x": -90.0}), CHEER,
        pose(CHEER, Body={"z": -12.0}, ArmRight={"x": -90.0}), CHEER),
    "SHL_Part_2_Phase_1_Fly_to_Camera": still(FLY),
    "SHL_Part_2_Phase_2_Drop_to_World_Pivot": cycle(FLY, DROP),
    "SHL_Part_3_Phase_1_Landing": cycle(DROP, CROUCH),
    "SHL_Part_3_Phase_2_Landing": cycle(CROUCH, stand()),
}

PROPERTIES = {"y": "localPosition.y", "x": "localEulerAngles.x", "z": "localEulerAngles.z"}


def curves(keys, length):
    out = []
    for part in PARTS:
        for axis, prop in PROPERTIES.items():
            if axis not in keys[0][1][part]:
                continue
            out.append({"path": part, "property": prop, "curve": {"keys": [
                {"time": round(t * length, 4), "value": round(p[part][axis], 3)} for t, p in keys]}})
    return out


def clip_files(content):
    """Each clip of the runner's rig with its curves: (content key, text)."""
    out = {}
    folder = os.path.join(content, CLIP_DIR)
    names = sorted(f[:-5] for f in os.listdir(folder) if f.endswith(".anim"))
    missing = sorted(set(CLIP_POSES) - set(names))
    if missing:
        raise SystemExit(f"{folder}: no clips {missing} to pose")
    for name in names:
        path = os.path.join(folder, name + ".anim")
        try:
            with open(path, encoding="utf-8") as f:
                clip = json.load(f)
        except (OSError, ValueError) as e:
            raise SystemExit(f"{path}: {e}")
        if name not in CLIP_POSES:
            raise SystemExit(f"{path}: the clip has no pose")
        clip["curves"] = curves(CLIP_POSES[name], float(clip["length"]))
        out[f"{CLIP_DIR}/{name}.anim"] = json.dumps(clip, indent=2) + "\n"
    return out
