"""Painted meshes: boxes, slabs, wedges and prisms with a colour per face, written as OBJ with vertex
colours. A piece drawn as one painted mesh under one white material costs one draw, and blocks
combine pieces that share a material, so a street of them stays cheap.

Coordinates are the engine's (x right, y up, z forward); the OBJ reader mirrors x, so the writer
mirrors it first.
"""

import math


def _fmt(v):
    text = f"{v:.4f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def shade(colour, k):
    return [min(1.0, c * k) for c in colour[:3]]


class Painter:
    def __init__(self):
        self.vertices = []  # (x, y, z, r, g, b)
        self.normals = []
        self.faces = []     # ([vertex indexes], normal index)

    def _normal(self, n):
        n = tuple(round(c, 4) for c in n)
        if n not in self.normals:
            self.normals.append(n)
        return self.normals.index(n)

    def face(self, corners, colour, normal=None):
        if normal is None:
            a, b, c = corners[0], corners[1], corners[2]
            u = [b[i] - a[i] for i in range(3)]
            v = [c[i] - a[i] for i in range(3)]
            n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
            length = math.sqrt(sum(x * x for x in n)) or 1.0
            normal = [x / length for x in n]
        base = len(self.vertices)
        rgb = colour[:3]
        for p in corners:
            self.vertices.append((p[0], p[1], p[2], rgb[0], rgb[1], rgb[2]))
        self.faces.append((list(range(base, base + len(corners))), self._normal(normal)))

    def box(self, lo, hi, colour, top=None, bottom=None, front=None, back=None, sides=None, skip=()):
        """An axis box from corner lo to corner hi. Faces take `colour` unless named: top (+y),
        bottom (-y), front (-z, towards the runner), back (+z), sides (+-x). `skip` leaves faces
        out ("top", "bottom", "front", "back", "left", "right") where they are never seen."""
        x0, y0, z0 = lo
        x1, y1, z1 = hi
        c = {
            "top": top or colour, "bottom": bottom or shade(colour, 0.6), "front": front or colour,
            "back": back or colour, "left": sides or colour, "right": sides or colour,
        }
        quads = {
            "top": ([(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)], (0, 1, 0)),
            "bottom": ([(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)], (0, -1, 0)),
            "front": ([(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)], (0, 0, -1)),
            "back": ([(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)], (0, 0, 1)),
            "left": ([(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)], (-1, 0, 0)),
            "right": ([(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)], (1, 0, 0)),
        }
        for name, (corners, n) in quads.items():
            if name not in skip:
                self.face(corners, c[name], n)

    def centred(self, centre, size, colour, **faces):
        lo = [centre[i] - size[i] / 2 for i in range(3)]
        hi = [centre[i] + size[i] / 2 for i in range(3)]
        self.box(lo, hi, colour, **faces)

    def decal_x(self, x, y0, y1, z0, z1, colour, facing):
        """A flat patch on a wall that faces +x (facing 1) or -x (facing -1), standing just off it."""
        x += 0.02 * facing
        corners = [(x, y0, z0), (x, y1, z0), (x, y1, z1), (x, y0, z1)]
        self.face(corners, colour, (facing, 0, 0))

    def decal_z(self, z, x0, x1, y0, y1, colour, facing):
        """A flat patch on a wall that faces +z (facing 1) or -z (facing -1)."""
        z += 0.02 * facing
        corners = [(x0, y0, z), (x1, y0, z), (x1, y1, z), (x0, y1, z)]
        self.face(corners, colour, (0, 0, facing))

    def decal_y(self, y, x0, x1, z0, z1, colour):
        """A flat patch on the ground or a roof, facing up."""
        y += 0.01
        self.face([(x0, y, z0), (x0, y, z1), (x1, y, z1), (x1, y, z0)], colour, (0, 1, 0))

    def gable_z(self, x0, x1, y0, rise, z0, z1, colour, ends):
        """A pitched roof whose ridge runs along z, over x0..x1, from eaves at y0 up by `rise`."""
        xm = (x0 + x1) / 2
        y1 = y0 + rise
        self.face([(x0, y0, z0), (x0, y0, z1), (xm, y1, z1), (xm, y1, z0)], colour)
        self.face([(x1, y0, z0), (xm, y1, z0), (xm, y1, z1), (x1, y0, z1)], colour)
        self.face([(x0, y0, z0), (xm, y1, z0), (x1, y0, z0)], ends, (0, 0, -1))
        self.face([(x0, y0, z1), (x1, y0, z1), (xm, y1, z1)], ends, (0, 0, 1))

    def gable_x(self, x0, x1, y0, rise, z0, z1, colour, ends):
        """A pitched roof whose ridge runs along x."""
        zm = (z0 + z1) / 2
        y1 = y0 + rise
        self.face([(x0, y0, z0), (x0, y1, zm), (x1, y1, zm), (x1, y0, z0)], colour)
        self.face([(x0, y0, z1), (x1, y0, z1), (x1, y1, zm), (x0, y1, zm)], colour)
        self.face([(x0, y0, z0), (x0, y0, z1), (x0, y1, zm)], ends, (-1, 0, 0))
        self.face([(x1, y0, z0), (x1, y1, zm), (x1, y0, z1)], ends, (1, 0, 0))

    def slab(self, x0, x1, z0, z1, y_front, y_back, thickness, colour, under=None):
        """A plank from z0 to z1 whose top rises from y_front to y_back (a slope or a ramp's face)."""
        t = thickness
        under = under or shade(colour, 0.6)
        self.face([(x0, y_front, z0), (x0, y_back, z1), (x1, y_back, z1), (x1, y_front, z0)], colour)
        self.face([(x0, y_front - t, z0), (x1, y_front - t, z0), (x1, y_back - t, z1), (x0, y_back - t, z1)], under)
        self.face([(x0, y_front - t, z0), (x0, y_back - t, z1), (x0, y_back, z1), (x0, y_front, z0)], under, (-1, 0, 0))
        self.face([(x1, y_front - t, z0), (x1, y_front, z0), (x1, y_back, z1), (x1, y_back - t, z1)], under, (1, 0, 0))

    def wedge(self, x0, x1, z0, z1, height, colour, sides):
        """A solid ramp from the ground at z0 up to `height` at z1, its back standing upright."""
        self.face([(x0, 0, z0), (x0, height, z1), (x1, height, z1), (x1, 0, z0)], colour)
        self.face([(x0, 0, z0), (x0, 0, z1), (x0, height, z1)], sides, (-1, 0, 0))
        self.face([(x1, 0, z0), (x1, height, z1), (x1, 0, z1)], sides, (1, 0, 0))
        self.face([(x0, 0, z1), (x1, 0, z1), (x1, height, z1), (x0, height, z1)], sides, (0, 0, 1))

    def cylinder(self, centre, radius, length, axis, colour, caps=None, sides=12):
        """A cylinder along x, y or z with `sides` flat sides and capped ends."""
        caps = caps or colour
        ax = "xyz".index(axis)
        u, v = [i for i in range(3) if i != ax]

        def point(angle, offset):
            p = list(centre)
            p[ax] += offset
            p[u] += radius * math.cos(angle)
            p[v] += radius * math.sin(angle)
            return tuple(p)

        half = length / 2
        for i in range(sides):
            a, b = 2 * math.pi * i / sides, 2 * math.pi * (i + 1) / sides
            n = [0.0, 0.0, 0.0]
            m = (a + b) / 2
            n[u], n[v] = math.cos(m), math.sin(m)
            self.face([point(a, -half), point(b, -half), point(b, half), point(a, half)], colour, n)
        for end in (-1, 1):
            ring = [point(2 * math.pi * i / sides, end * half) for i in range(sides)]
            n = [0.0, 0.0, 0.0]
            n[ax] = float(end)
            self.face(ring if end > 0 else list(reversed(ring)), caps, n)

    def obj(self, name, comment):
        lines = [f"# {comment}", f"o {name}"]
        for x, y, z, r, g, b in self.vertices:
            lines.append(f"v {_fmt(-x)} {_fmt(y)} {_fmt(z)} {_fmt(r)} {_fmt(g)} {_fmt(b)}")
        for nx, ny, nz in self.normals:
            lines.append(f"vn {_fmt(-nx)} {_fmt(ny)} {_fmt(nz)}")
        for indexes, n in self.faces:
            lines.append("f " + " ".join(f"{i + 1}//{n + 1}" for i in indexes))
        return "\n".join(lines) + "\n"
