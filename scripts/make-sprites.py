#!/usr/bin/env python3
"""Draws every UI sprite of the game into assets/sprites/ as PNG files.

Shapes are signed distance functions in pixel units, so edges are anti-aliased by coverage
(half a pixel either side of the outline) without supersampling. Only the standard library is
used: PNGs are written with zlib and struct. Run from anywhere:

    python3 scripts/make-sprites.py [--out DIR]

The output is deterministic, so re-running it reproduces the committed files byte for byte.
"""

import argparse
import math
import os
import struct
import zlib

# The soft night palette.
DEEP_BLUE = (27, 33, 80)
NIGHT = (40, 49, 114)
DUSK = (74, 72, 150)
LAVENDER = (180, 167, 230)
LAVENDER_LIGHT = (222, 214, 250)
WARM_YELLOW = (255, 212, 92)
AMBER = (232, 169, 58)
CREAM = (255, 244, 210)
WHITE = (255, 255, 255)
ROSE = (245, 169, 200)
WOOD = (155, 106, 67)
STEEL = (150, 158, 190)
MINT = (150, 220, 190)


# ---------------------------------------------------------------- signed distances (pixels)

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rounded_box(cx, cy, hw, hh, r):
    def d(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r
    return d


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        h = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * h, py - vy * h) - r
    return d


def polygon(points):
    n = len(points)

    def d(x, y):
        best = float("inf")
        sign = 1.0
        j = n - 1
        for i in range(n):
            (xi, yi), (xj, yj) = points[i], points[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = x - xi, y - yi
            h = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * h, wy - ey * h))
            c1, c2, c3 = y >= yi, y < yj, ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                sign = -sign
            j = i
        return sign * best
    return d


def star_points(cx, cy, outer, inner, tips=5, turn=-90.0):
    pts = []
    for k in range(tips * 2):
        a = math.radians(turn + k * 180.0 / tips)
        r = outer if k % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def union(*ds):
    return lambda x, y: min(d(x, y) for d in ds)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def ring(d, width):
    return lambda x, y: abs(d(x, y)) - width / 2


def grow(d, by):
    return lambda x, y: d(x, y) - by


def below(y0):
    """The half plane y > y0 (image rows grow downwards)."""
    return lambda x, y: y0 - y


# ---------------------------------------------------------------- drawing

class Sprite:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]  # premultiplied rgba 0..1

    def fill(self, dist, color, alpha=1.0):
        """Composites a shape of one colour over what is drawn."""
        r, g, b = (c / 255.0 for c in color)
        for j in range(self.h):
            for i in range(self.w):
                cover = min(1.0, max(0.0, 0.5 - dist(i + 0.5, j + 0.5))) * alpha
                if cover <= 0.0:
                    continue
                p = self.px[j * self.w + i]
                keep = 1.0 - cover
                p[0] = r * cover + p[0] * keep
                p[1] = g * cover + p[1] * keep
                p[2] = b * cover + p[2] * keep
                p[3] = cover + p[3] * keep

    def gradient(self, top, bottom):
        """Fills the whole sprite with a vertical gradient."""
        for j in range(self.h):
            t = j / max(1, self.h - 1)
            c = [(a + (b - a) * t) / 255.0 for a, b in zip(top, bottom)]
            for i in range(self.w):
                self.px[j * self.w + i] = [c[0], c[1], c[2], 1.0]

    def glow(self, cx, cy, r, color, strength):
        """A soft round halo falling off to nothing at radius r."""
        for j in range(self.h):
            for i in range(self.w):
                t = 1.0 - math.hypot(i + 0.5 - cx, j + 0.5 - cy) / r
                if t > 0:
                    self.fill_pixel(i, j, color, strength * t * t)

    def fill_pixel(self, i, j, color, cover):
        p = self.px[j * self.w + i]
        keep = 1.0 - cover
        for k in range(3):
            p[k] = color[k] / 255.0 * cover + p[k] * keep
        p[3] = cover + p[3] * keep

    def png(self):
        rows = bytearray()
        for j in range(self.h):
            rows.append(0)
            for i in range(self.w):
                r, g, b, a = self.px[j * self.w + i]
                if a > 0:
                    r, g, b = r / a, g / a, b / a
                rows.extend(round(min(1.0, max(0.0, v)) * 255) for v in (r, g, b, a))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


# ---------------------------------------------------------------- the sprites

def panel():
    s = Sprite(96, 96)
    s.fill(rounded_box(48, 49, 46, 46, 30), (200, 192, 236))
    s.fill(rounded_box(48, 47, 46, 45, 30), WHITE)
    return s


def panel_outline():
    s = Sprite(96, 96)
    s.fill(ring(rounded_box(48, 48, 44, 44, 30), 5), WHITE)
    return s


def pill(w, h, shade):
    s = Sprite(w, h)
    r = h / 2 - 2
    if shade:
        s.fill(rounded_box(w / 2, h / 2 + 2, w / 2 - 2, r, r), (205, 205, 220))
    s.fill(rounded_box(w / 2, h / 2, w / 2 - 2, r, r), WHITE)
    return s


def round_button():
    s = Sprite(128, 128)
    s.fill(circle(64, 68, 58), (196, 190, 226))
    s.fill(circle(64, 62, 58), WHITE)
    return s


def coin():
    s = Sprite(128, 128)
    s.fill(circle(64, 68, 56), AMBER)
    s.fill(circle(64, 62, 56), WARM_YELLOW)
    s.fill(ring(circle(64, 62, 42), 6), AMBER)
    crescent = subtract(circle(60, 62, 24), circle(72, 54, 22))
    s.fill(crescent, CREAM)
    s.fill(circle(44, 38, 7), WHITE, 0.8)
    return s


def hammer():
    s = Sprite(128, 128)
    s.fill(capsule(44, 108, 80, 44, 9), WOOD)
    s.fill(capsule(46, 104, 72, 58, 3), (190, 140, 95))
    head = rounded_box(0, 0, 34, 16, 8)
    c, sn = math.cos(math.radians(30)), math.sin(math.radians(30))
    rotated = lambda x, y: head((x - 84) * c + (y - 38) * sn, -(x - 84) * sn + (y - 38) * c)
    s.fill(grow(rotated, 3), NIGHT)
    s.fill(rotated, STEEL)
    s.fill(lambda x, y: rotated(x + 2, y + 4) + 6, (200, 206, 230))
    return s


def star(color=WARM_YELLOW, edge=AMBER, size=128):
    s = Sprite(size, size)
    k = size / 128
    s.fill(grow(polygon(star_points(64 * k, 68 * k, 58 * k, 26 * k)), -3 * k), edge)
    s.fill(grow(polygon(star_points(64 * k, 66 * k, 54 * k, 24 * k)), -3 * k), color)
    return s


def lock():
    s = Sprite(128, 128)
    s.fill(ring(circle(64, 52, 26), 12), STEEL)
    s.fill(rounded_box(64, 84, 40, 30, 12), DUSK)
    s.fill(rounded_box(64, 81, 40, 30, 12), LAVENDER)
    s.fill(union(circle(64, 76, 8), capsule(64, 78, 64, 94, 4)), DEEP_BLUE)
    return s


def hand(kind):
    """The finger cursor: open, holding or tapping."""
    s = Sprite(128, 128)
    palm = rounded_box(62, 82, 26, 26, 14)
    if kind == "open":
        fingers = [capsule(44, 60, 40, 28, 8), capsule(58, 58, 56, 16, 8),
                   capsule(72, 58, 72, 20, 8), capsule(85, 62, 88, 34, 7)]
        thumb = capsule(40, 86, 20, 66, 8)
    elif kind == "hold":
        fingers = [capsule(44, 64, 44, 54, 8), capsule(58, 62, 58, 50, 8),
                   capsule(72, 62, 72, 51, 8), capsule(85, 66, 85, 56, 7)]
        thumb = capsule(40, 88, 52, 76, 8)
    else:
        fingers = [capsule(58, 60, 58, 14, 8), capsule(72, 64, 72, 56, 8),
                   capsule(85, 68, 85, 60, 7), capsule(46, 66, 46, 58, 8)]
        thumb = capsule(40, 88, 30, 72, 8)
    shape = union(palm, thumb, *fingers)
    s.fill(grow(shape, 5), DEEP_BLUE)
    s.fill(shape, WHITE)
    if kind == "tap":
        s.fill(ring(circle(58, 14, 14), 3), WARM_YELLOW)
    return s


def moon(size=256):
    s = Sprite(size, size)
    k = size / 256
    s.glow(128 * k, 128 * k, 126 * k, CREAM, 0.35)
    crescent = subtract(circle(120 * k, 128 * k, 84 * k), circle(156 * k, 100 * k, 74 * k))
    s.fill(crescent, CREAM)
    s.fill(intersect(crescent, circle(100 * k, 160 * k, 14 * k)), (238, 222, 170))
    s.fill(intersect(crescent, circle(70 * k, 120 * k, 9 * k)), (238, 222, 170))
    return s


def sparkle(size=64):
    s = Sprite(size, size)
    c = size / 2
    s.glow(c, c, c, WHITE, 0.4)
    s.fill(polygon(star_points(c, c, c * 0.9, c * 0.18, tips=4)), WHITE)
    return s


def night_sky():
    s = Sprite(8, 512)
    s.gradient(DEEP_BLUE, DUSK)
    return s


def dot(kind):
    s = Sprite(96, 96)
    if kind == "done":
        s.fill(circle(48, 48, 40), LAVENDER)
        check = union(capsule(30, 50, 43, 62, 6), capsule(43, 62, 66, 36, 6))
        s.fill(check, WHITE)
    elif kind == "current":
        s.fill(circle(48, 48, 44), AMBER)
        s.fill(circle(48, 46, 42), WARM_YELLOW)
        s.fill(ring(circle(48, 46, 34), 4), CREAM)
    else:
        s.fill(circle(48, 48, 40), NIGHT)
        s.fill(ring(circle(48, 48, 38), 5), LAVENDER)
    return s


def camera_icon():
    s = Sprite(128, 128)
    s.fill(rounded_box(64, 72, 50, 34, 12), LAVENDER_LIGHT)
    s.fill(rounded_box(52, 36, 16, 8, 4), LAVENDER_LIGHT)
    s.fill(circle(64, 72, 24), NIGHT)
    s.fill(circle(64, 72, 14), DUSK)
    s.fill(circle(98, 50, 5), WARM_YELLOW)
    return s


def note_icon():
    s = Sprite(128, 128)
    s.fill(circle(44, 94, 16), WARM_YELLOW)
    s.fill(circle(92, 82, 16), WARM_YELLOW)
    s.fill(capsule(57, 92, 57, 30, 5), WARM_YELLOW)
    s.fill(capsule(105, 80, 105, 20, 5), WARM_YELLOW)
    s.fill(polygon([(52, 24), (110, 12), (110, 30), (52, 42)]), WARM_YELLOW)
    return s


def ball_icon():
    s = Sprite(128, 128)
    s.fill(circle(64, 64, 52), AMBER)
    lines = union(capsule(64, 12, 64, 116, 3), capsule(12, 64, 116, 64, 3))
    s.fill(intersect(lines, circle(64, 64, 52)), NIGHT)
    s.fill(intersect(ring(circle(14, 64, 42), 6), circle(64, 64, 52)), NIGHT)
    s.fill(intersect(ring(circle(114, 64, 42), 6), circle(64, 64, 52)), NIGHT)
    return s


def flower_icon():
    s = Sprite(128, 128)
    petals = union(*[circle(64 + 28 * math.cos(a), 58 + 28 * math.sin(a), 20)
                     for a in (math.radians(90 + 72 * k) for k in range(5))])
    s.fill(capsule(64, 80, 64, 118, 5), (90, 170, 120))
    s.fill(petals, ROSE)
    s.fill(circle(64, 58, 16), WARM_YELLOW)
    return s


def gear_icon():
    s = Sprite(128, 128)
    teeth = rounded_box(0, 0, 10, 12, 3)

    def gear(x, y):
        # Eight teeth: fold the angle into the nearest tooth's frame.
        a = math.atan2(y - 64, x - 64)
        r = math.hypot(x - 64, y - 64)
        k = round(a / (math.pi / 4))
        a0 = k * math.pi / 4
        lx = r * math.cos(a - a0) - 44
        ly = r * math.sin(a - a0)
        return min(circle(64, 64, 40)(x, y), teeth(lx, ly))
    s.fill(subtract(gear, circle(64, 64, 16)), NIGHT)
    return s


def bag_icon():
    s = Sprite(128, 128)
    s.fill(ring(circle(64, 46, 20), 8), NIGHT)
    s.fill(rounded_box(64, 80, 42, 36, 12), NIGHT)
    s.fill(circle(64, 80, 9), WARM_YELLOW)
    return s


def skip_icon():
    s = Sprite(128, 128)
    s.fill(grow(polygon([(24, 30), (64, 64), (24, 98)]), 4), NIGHT)
    s.fill(grow(polygon([(62, 30), (102, 64), (62, 98)]), 4), NIGHT)
    return s


def restart_icon():
    s = Sprite(128, 128)
    arc = subtract(ring(circle(64, 66, 36), 14), polygon([(64, 66), (70, 0), (128, 0)]))
    s.fill(arc, NIGHT)
    s.fill(grow(polygon([(66, 10), (100, 30), (66, 48)]), 2), NIGHT)
    return s


def speaker_icon(on):
    """The speaker; its wave rings are cut to the right half, sound leaving it."""
    s = Sprite(128, 128)
    body = grow(polygon([(20, 48), (40, 48), (66, 24), (66, 104), (40, 80), (20, 80)]), 3)
    s.fill(body, NIGHT)
    right = lambda x, y: 74 - x
    if on:
        s.fill(intersect(ring(circle(66, 64, 22), 8), right), NIGHT)
        s.fill(intersect(ring(circle(66, 64, 40), 8), right), NIGHT)
    else:
        s.fill(union(capsule(82, 46, 112, 82, 6), capsule(82, 82, 112, 46, 6)), ROSE)
    return s


def phone_icon(on):
    s = Sprite(128, 128)
    s.fill(ring(rounded_box(64, 64, 22, 40, 8), 8), NIGHT)
    s.fill(circle(64, 92, 4), NIGHT)
    if on:
        for dx in (-38, 38):
            s.fill(capsule(64 + dx, 44, 64 + dx, 84, 4), NIGHT)
        for dx in (-50, 50):
            s.fill(capsule(64 + dx, 52, 64 + dx, 76, 4), NIGHT)
    else:
        s.fill(capsule(28, 100, 100, 28, 6), ROSE)
    return s


def shield_icon():
    s = Sprite(128, 128)
    s.fill(grow(polygon([(64, 14), (104, 30), (98, 80), (64, 112), (30, 80), (24, 30)]), 2),
           NIGHT)
    s.fill(union(capsule(46, 64, 58, 76, 5), capsule(58, 76, 82, 48, 5)), WHITE)
    return s


def trophy_icon():
    s = Sprite(128, 128)
    cup = intersect(circle(64, 30, 40), below(30))
    s.fill(ring(circle(30, 48, 14), 7), AMBER)
    s.fill(ring(circle(98, 48, 14), 7), AMBER)
    s.fill(union(cup, rounded_box(64, 30, 40, 6, 3)), WARM_YELLOW)
    s.fill(capsule(64, 70, 64, 92, 6), AMBER)
    s.fill(rounded_box(64, 102, 28, 10, 5), AMBER)
    return s


def arrow_icon():
    s = Sprite(96, 96)
    s.fill(grow(polygon([(48, 84), (20, 36), (76, 36)]), 3), WHITE)
    return s


def emoji_icon():
    s = Sprite(128, 128)
    s.fill(circle(64, 64, 52), WARM_YELLOW)
    s.fill(capsule(40, 56, 52, 56, 4), NIGHT)
    s.fill(capsule(76, 56, 88, 56, 4), NIGHT)
    s.fill(intersect(ring(circle(64, 70, 18), 6), below(74)), NIGHT)
    return s


def balloon():
    s = Sprite(96, 96)
    s.fill(rounded_box(48, 44, 44, 36, 24), WHITE)
    s.fill(polygon([(30, 74), (52, 74), (26, 94)]), WHITE)
    return s


def ad_icon():
    s = Sprite(128, 128)
    s.fill(rounded_box(64, 64, 50, 36, 10), NIGHT)
    s.fill(grow(polygon([(54, 46), (82, 64), (54, 82)]), 2), WARM_YELLOW)
    return s


SPRITES = {
    "ui/panel.png": panel,
    "ui/panel-outline.png": panel_outline,
    "ui/pill.png": lambda: pill(128, 64, True),
    "ui/bar.png": lambda: pill(64, 32, False),
    "ui/button-round.png": round_button,
    "ui/balloon.png": balloon,
    "icons/coin.png": coin,
    "icons/hammer.png": hammer,
    "icons/star.png": star,
    "icons/lock.png": lock,
    "icons/hand-open.png": lambda: hand("open"),
    "icons/hand-hold.png": lambda: hand("hold"),
    "icons/hand-tap.png": lambda: hand("tap"),
    "icons/camera.png": camera_icon,
    "icons/note.png": note_icon,
    "icons/ball.png": ball_icon,
    "icons/flower.png": flower_icon,
    "icons/gear.png": gear_icon,
    "icons/bag.png": bag_icon,
    "icons/skip.png": skip_icon,
    "icons/restart.png": restart_icon,
    "icons/sound-on.png": lambda: speaker_icon(True),
    "icons/sound-off.png": lambda: speaker_icon(False),
    "icons/haptic-on.png": lambda: phone_icon(True),
    "icons/haptic-off.png": lambda: phone_icon(False),
    "icons/privacy.png": shield_icon,
    "icons/trophy.png": trophy_icon,
    "icons/arrow.png": arrow_icon,
    "icons/emoji.png": emoji_icon,
    "icons/ad.png": ad_icon,
    "sky/moon.png": moon,
    "sky/sparkle.png": sparkle,
    "sky/night.png": night_sky,
    "milestone/done.png": lambda: dot("done"),
    "milestone/current.png": lambda: dot("current"),
    "milestone/coming.png": lambda: dot("coming"),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "sprites"))
    args = parser.parse_args()
    for name, draw in SPRITES.items():
        path = os.path.join(args.out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(draw().png())
    print(f"wrote {len(SPRITES)} sprites to {os.path.normpath(args.out)}")


if __name__ == "__main__":
    main()
