"""Small SVG writing kit shared by the Felt picture generators.

Everything here emits the subset of SVG that Qt SVG (SVG Tiny 1.2) renders:
paths, basic shapes, groups, transforms, linear and radial gradients, opacity.
No filters, masks, clip paths, patterns or <text>: soft shadows are stacked
translucent shapes, lettering is drawn with the stroke alphabet below.
"""

import math
import re


def num(x):
    """Format a coordinate compactly and deterministically."""
    s = f"{x:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _attr_name(key):
    if key == "class_":
        return "class"
    return key.replace("_", "-")


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        if isinstance(v, float):
            v = num(v)
        out.append(f'{_attr_name(k)}="{v}"')
    return (" " + " ".join(out)) if out else ""


def el(tag, children=None, **kw):
    if children is None or children == []:
        return f"<{tag}{attrs(**kw)}/>"
    if isinstance(children, (list, tuple)):
        children = "".join(children)
    return f"<{tag}{attrs(**kw)}>{children}</{tag}>"


def path(d, **kw):
    return el("path", d=d, **kw)


def circle(cx, cy, r, **kw):
    return el("circle", cx=num(cx), cy=num(cy), r=num(r), **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return el("ellipse", cx=num(cx), cy=num(cy), rx=num(rx), ry=num(ry), **kw)


def rect(x, y, w, h, rx=0, **kw):
    return el("rect", x=num(x), y=num(y), width=num(w), height=num(h),
              rx=num(rx) if rx else None, ry=num(rx) if rx else None, **kw)


def g(children, **kw):
    return el("g", children, **kw)


def polygon(points, **kw):
    return el("polygon", points=" ".join(f"{num(x)},{num(y)}" for x, y in points), **kw)


class Doc:
    """One SVG document with a private gradient registry (ids are sequential,
    so output is identical on every run)."""

    def __init__(self, w, h, vb=None):
        self.w, self.h = w, h
        self.vb = vb or (0, 0, w, h)
        self.defs = []
        self.body = []
        self._n = 0
        self._cache = {}

    def _id(self, prefix):
        self._n += 1
        return f"{prefix}{self._n}"

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else None
            out.append(el("stop", offset=num(off), stop_color=col,
                          stop_opacity=None if op is None or op == 1 else num(op)))
        return out

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False, transform=None):
        key = ("l", tuple(map(tuple, stops)), x1, y1, x2, y2, user, transform)
        if key in self._cache:
            return self._cache[key]
        gid = self._id("g")
        self.defs.append(el("linearGradient", self._stops(stops), id=gid,
                            x1=num(x1), y1=num(y1), x2=num(x2), y2=num(y2),
                            gradientUnits="userSpaceOnUse" if user else None,
                            gradientTransform=transform))
        ref = f"url(#{gid})"
        self._cache[key] = ref
        return ref

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False, transform=None):
        key = ("r", tuple(map(tuple, stops)), cx, cy, r, fx, fy, user, transform)
        if key in self._cache:
            return self._cache[key]
        gid = self._id("g")
        self.defs.append(el("radialGradient", self._stops(stops), id=gid,
                            cx=num(cx), cy=num(cy), r=num(r),
                            fx=None if fx is None else num(fx),
                            fy=None if fy is None else num(fy),
                            gradientUnits="userSpaceOnUse" if user else None,
                            gradientTransform=transform))
        ref = f"url(#{gid})"
        self._cache[key] = ref
        return ref

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.add(*it)
            elif it:
                self.body.append(it)

    def render(self):
        vb = " ".join(num(v) for v in self.vb)
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
                f'width="{num(self.w)}" height="{num(self.h)}" viewBox="{vb}">')
        defs = ("<defs>" + "".join(self.defs) + "</defs>") if self.defs else ""
        return head + defs + "".join(self.body) + "</svg>\n"

    def save(self, filename):
        with open(filename, "w", encoding="utf-8", newline="\n") as f:
            f.write(self.render())


# ----------------------------------------------------------------------------
# Path helpers

def stadium(x, y, w, h):
    """A rectangle with fully round ends (a racetrack)."""
    if w >= h:
        r = h / 2
        return (f"M{num(x + r)} {num(y)}H{num(x + w - r)}A{num(r)} {num(r)} 0 0 1 {num(x + w - r)} {num(y + h)}"
                f"H{num(x + r)}A{num(r)} {num(r)} 0 0 1 {num(x + r)} {num(y)}Z")
    r = w / 2
    return (f"M{num(x)} {num(y + r)}A{num(r)} {num(r)} 0 0 1 {num(x + w)} {num(y + r)}V{num(y + h - r)}"
            f"A{num(r)} {num(r)} 0 0 1 {num(x)} {num(y + h - r)}Z")


def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (f"M{num(x + r)} {num(y)}H{num(x + w - r)}A{num(r)} {num(r)} 0 0 1 {num(x + w)} {num(y + r)}"
            f"V{num(y + h - r)}A{num(r)} {num(r)} 0 0 1 {num(x + w - r)} {num(y + h)}H{num(x + r)}"
            f"A{num(r)} {num(r)} 0 0 1 {num(x)} {num(y + h - r)}V{num(y + r)}A{num(r)} {num(r)} 0 0 1 {num(x + r)} {num(y)}Z")


def ring(cx, cy, r_out, r_in):
    """An annulus as one path (even-odd)."""
    def circ(r):
        return (f"M{num(cx - r)} {num(cy)}A{num(r)} {num(r)} 0 1 0 {num(cx + r)} {num(cy)}"
                f"A{num(r)} {num(r)} 0 1 0 {num(cx - r)} {num(cy)}Z")
    return circ(r_out) + circ(r_in)


def star(cx, cy, r_out, r_in, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + "L".join(f"{num(x)} {num(y)}" for x, y in pts) + "Z"


def poly_d(pts, close=True):
    return "M" + "L".join(f"{num(x)} {num(y)}" for x, y in pts) + ("Z" if close else "")


# ----------------------------------------------------------------------------
# Stroke alphabet: single-line glyphs drawn on a grid whose cap height is 10
# (y = 0 top, y = 10 baseline), absolute commands only so they can be moved.

GLYPHS = {
    "A": (6.6, "M0 10L3.3 0L6.6 10M1.25 6.6H5.35"),
    "B": (6.4, "M0 10V0H3.5C5.1 0 6 1 6 2.45C6 3.9 5 4.8 3.5 4.8H0M3.5 4.8C5.4 4.8 6.4 5.8 6.4 7.4C6.4 9 5.3 10 3.7 10H0"),
    "C": (6.4, "M6.4 1.7C5.7 0.6 4.6 0 3.4 0C1.4 0 0 2 0 5C0 8 1.4 10 3.4 10C4.6 10 5.7 9.4 6.4 8.3"),
    "D": (6.6, "M0 0V10H2.7C5.2 10 6.6 8 6.6 5C6.6 2 5.2 0 2.7 0Z"),
    "E": (5.6, "M5.6 0H0V10H5.6M0 4.9H4.6"),
    "F": (5.6, "M5.6 0H0V10M0 4.9H4.6"),
    "G": (6.6, "M6.3 1.6C5.6 0.6 4.6 0 3.4 0C1.4 0 0 2 0 5C0 8 1.4 10 3.4 10C5.3 10 6.6 8.8 6.6 6.6V5.7H3.9"),
    "H": (6.4, "M0 0V10M6.4 0V10M0 4.9H6.4"),
    "I": (0.0, "M0 0V10"),
    "J": (5.0, "M5 0V6.9C5 9 3.9 10 2.5 10C1.1 10 0.2 9.2 0 7.7"),
    "K": (6.2, "M0 0V10M6 0L0.1 6.2M2.3 4L6.2 10"),
    "L": (5.4, "M0 0V10H5.4"),
    "M": (7.8, "M0 10V0L3.9 7L7.8 0V10"),
    "N": (6.4, "M0 10V0L6.4 10V0"),
    "O": (7.0, "M0 3.5A3.5 3.5 0 0 1 7 3.5V6.5A3.5 3.5 0 0 1 0 6.5Z"),
    "P": (6.2, "M0 10V0H3.4C5.2 0 6.2 1.2 6.2 2.8C6.2 4.4 5.2 5.6 3.4 5.6H0"),
    "Q": (7.0, "M0 3.5A3.5 3.5 0 0 1 7 3.5V6.5A3.5 3.5 0 0 1 0 6.5ZM4.3 7.3L7.1 10.4"),
    "R": (6.3, "M0 10V0H3.4C5.2 0 6.2 1.2 6.2 2.8C6.2 4.4 5.2 5.6 3.4 5.6H0M3.4 5.6L6.3 10"),
    "S": (6.2, "M5.9 1.5C5.3 0.5 4.3 0 3.2 0C1.5 0 0.3 1 0.3 2.6C0.3 6 6.2 4.2 6.2 7.4C6.2 9 4.9 10 3.1 10C1.8 10 0.7 9.4 0 8.4"),
    "T": (6.6, "M0 0H6.6M3.3 0V10"),
    "U": (6.4, "M0 0V6.6C0 8.8 1.3 10 3.2 10C5.1 10 6.4 8.8 6.4 6.6V0"),
    "V": (6.6, "M0 0L3.3 10L6.6 0"),
    "W": (9.0, "M0 0L2.25 10L4.5 2.2L6.75 10L9 0"),
    "X": (6.4, "M0 0L6.4 10M6.4 0L0 10"),
    "Y": (6.6, "M0 0L3.3 5.2L6.6 0M3.3 5.2V10"),
    "Z": (6.2, "M0.2 0H6.2L0 10H6.2"),
    "0": (6.4, "M0 3.3A3.2 3.3 0 0 1 6.4 3.3V6.7A3.2 3.3 0 0 1 0 6.7Z"),
    "1": (3.4, "M0 2.1L3.1 0V10"),
    "2": (6.2, "M0.3 2.5C0.8 0.9 2 0 3.3 0C4.9 0 6.1 1.1 6.1 2.8C6.1 5.3 2.6 7.4 0 10H6.2"),
    "3": (6.2, "M0.4 1.3C1.1 0.4 2 0 3.1 0C4.8 0 5.8 1 5.8 2.5C5.8 4 4.6 4.9 2.6 4.9C4.9 4.9 6.2 5.8 6.2 7.4C6.2 9 4.9 10 3.1 10C1.9 10 0.8 9.5 0 8.6"),
    "4": (6.6, "M4.8 10V0L0 7.1H6.6"),
    "5": (6.2, "M5.8 0H1.1L0.6 4.5C1.3 4 2.2 3.7 3.1 3.7C5 3.7 6.2 5 6.2 6.8C6.2 8.7 4.8 10 2.9 10C1.8 10 0.8 9.5 0 8.7"),
    "6": (6.3, "M5.6 0.9C5 0.3 4.2 0 3.4 0C1.3 0 0 2 0 5.6V6.6C0 8.7 1.3 10 3.15 10C5 10 6.3 8.7 6.3 6.9C6.3 5.1 5 3.8 3.2 3.8C1.7 3.8 0.5 4.6 0 5.9"),
    "7": (6.2, "M0 0H6.2C4.1 2.9 2.8 6.1 2.4 10"),
    "8": (6.3, "M3.15 4.7C1.6 4.7 0.5 3.8 0.5 2.4C0.5 0.9 1.6 0 3.15 0C4.7 0 5.8 0.9 5.8 2.4C5.8 3.8 4.7 4.7 3.15 4.7C1.3 4.7 0 5.7 0 7.3C0 9 1.3 10 3.15 10C5 10 6.3 9 6.3 7.3C6.3 5.7 5 4.7 3.15 4.7Z"),
    "9": (6.3, "M0.7 9.1C1.3 9.7 2.1 10 2.9 10C5 10 6.3 8 6.3 4.4V3.4C6.3 1.3 5 0 3.15 0C1.3 0 0 1.3 0 3.1C0 4.9 1.3 6.2 3.1 6.2C4.6 6.2 5.8 5.4 6.3 4.1"),
    "+": (6.0, "M3 1.5V8.5M-0.5 5H6.5"),
    "-": (4.0, "M0 5.2H4"),
    "!": (0.0, "M0 0V6.6M0 9.6V9.7"),
    ".": (0.0, "M0 9.6V9.7"),
    "$": (6.2, "M5.9 2C5.3 1 4.3 0.6 3.2 0.6C1.5 0.6 0.3 1.5 0.3 2.9C0.3 6 6.2 4.4 6.2 7.2C6.2 8.7 4.9 9.5 3.1 9.5C1.8 9.5 0.7 9 0 8M3.2 -0.8V10.8"),
    " ": (3.2, ""),
    "'": (0.0, "M0 0V2.6"),
    "e": (6.2, "M0.2 6.4H6.2C6.2 4.4 5 3 3.2 3C1.4 3 0 4.5 0 6.5C0 8.6 1.4 10 3.3 10C4.4 10 5.3 9.6 6 8.9"),
    "l": (1.6, "M0 -0.6V8C0 9.4 0.5 10 1.6 10"),
    "t": (4.6, "M1.4 0.6V8.2C1.4 9.4 2 10 3.2 10C3.8 10 4.2 9.9 4.6 9.7M0 3.4H4.4"),
}

_TOKEN = re.compile(r"[MLHVCSQAZ]|-?\d*\.?\d+")


def _move_path(d, ox, oy, s):
    """Translate and scale an absolute-command path."""
    toks = _TOKEN.findall(d)
    out = []
    i = 0
    cmd = None
    counts = {"M": 2, "L": 2, "H": 1, "V": 1, "C": 6, "S": 4, "Q": 4, "A": 7, "Z": 0}
    while i < len(toks):
        t = toks[i]
        if t.isalpha():
            cmd = t
            out.append(cmd)
            i += 1
            if cmd == "Z":
                continue
        n = counts[cmd]
        vals = [float(v) for v in toks[i:i + n]]
        i += n
        if cmd == "H":
            vals = [ox + vals[0] * s]
        elif cmd == "V":
            vals = [oy + vals[0] * s]
        elif cmd == "A":
            vals = [vals[0] * s, vals[1] * s, vals[2], vals[3], vals[4], ox + vals[5] * s, oy + vals[6] * s]
        else:
            vals = [(ox + v * s) if k % 2 == 0 else (oy + v * s) for k, v in enumerate(vals)]
        if cmd == "A":
            out.append(" ".join([num(vals[0]), num(vals[1]), num(vals[2]), str(int(vals[3])), str(int(vals[4])),
                                 num(vals[5]), num(vals[6])]))
        else:
            out.append(" ".join(num(v) for v in vals))
    d2 = ""
    for part in out:
        if part.isalpha():
            d2 += part
        else:
            d2 += (part if not d2 or d2[-1].isalpha() else " " + part)
    return d2


def text_width(text, cap, weight=0.2, track=0.12):
    s = cap / 10.0
    sw = weight * 10
    w = 0.0
    for i, ch in enumerate(text):
        gw = GLYPHS[ch][0]
        w += gw * s
        if i < len(text) - 1:
            w += (sw + track * 10) * s
    return w + sw * s


def text_d(text, x, y, cap, weight=0.2, track=0.12, anchor="middle"):
    """Path data of `text` with its baseline at y. anchor: start, middle, end.
    Returns (d, stroke_width)."""
    s = cap / 10.0
    sw = weight * 10 * s
    total = text_width(text, cap, weight, track)
    if anchor == "middle":
        cx = x - total / 2
    elif anchor == "end":
        cx = x - total
    else:
        cx = x
    cx += sw / 2
    parts = []
    for ch in text:
        gw, gd = GLYPHS[ch]
        if gd:
            parts.append(_move_path(gd, cx, y - cap, s))
        cx += gw * s + sw + track * 10 * s
    return "".join(parts), sw


def lettering(text, x, y, cap, fill="#fff", outline=None, outline_w=0.0, weight=0.2, track=0.12,
              anchor="middle", shadow=None, shadow_dy=None):
    """Stroked lettering: optional drop shadow, dark outline, then the face."""
    d, sw = text_d(text, x, y, cap, weight, track, anchor)
    out = []
    common = dict(fill="none", stroke_linecap="round", stroke_linejoin="round")
    if shadow:
        dy = shadow_dy if shadow_dy is not None else cap * 0.08
        out.append(path(d, transform=f"translate(0 {num(dy)})", stroke=shadow,
                        stroke_width=num(sw + outline_w * 2), stroke_opacity="0.45", **common))
    if outline:
        out.append(path(d, stroke=outline, stroke_width=num(sw + outline_w * 2), **common))
    out.append(path(d, stroke=fill, stroke_width=num(sw), **common))
    return out


# ----------------------------------------------------------------------------
# Suit shapes in a 100 x 100 box (centre 50, 50)

SUIT_D = {
    "hearts": "M50 93C27 75 2 57 2 31C2 15 14 4 28 4C38 4 46 10 50 19C54 10 62 4 72 4C86 4 98 15 98 31C98 57 73 75 50 93Z",
    "diamonds": "M50 1C61 19 74 35 90 50C74 65 61 81 50 99C39 81 26 65 10 50C26 35 39 19 50 1Z",
    "spades": ("M50 2C61 20 97 38 97 63C97 78 86 87 73 87C64 87 57 83 53.5 76C54.5 86 58.5 93 67 99H33"
               "C41.5 93 45.5 86 46.5 76C43 83 36 87 27 87C14 87 3 78 3 63C3 38 39 20 50 2Z"),
    "clubs": ("M50 3C62.7 3 72 12.3 72 24.5C72 30.5 69.8 35.5 66 39.5C69 38 72.3 37.2 75.6 37.2C87.8 37.2 97 46.5 97 58.7"
              "C97 70.9 87.8 80.3 75.6 80.3C66.8 80.3 59.5 75.5 55.7 68.4C56 82 59.5 92 68.5 99H31.5C40.5 92 44 82 44.3 68.4"
              "C40.5 75.5 33.2 80.3 24.4 80.3C12.2 80.3 3 70.9 3 58.7C3 46.5 12.2 37.2 24.4 37.2C27.7 37.2 31 38 34 39.5"
              "C30.2 35.5 28 30.5 28 24.5C28 12.3 37.3 3 50 3Z"),
}


def suit_shape(suit, cx, cy, size, fill, rot=0, **kw):
    s = size / 100.0
    t = f"translate({num(cx)} {num(cy)})" + (f" rotate({num(rot)})" if rot else "") + \
        f" scale({num(s)}) translate(-50 -50)"
    return path(SUIT_D[suit], fill=fill, transform=t, **kw)
