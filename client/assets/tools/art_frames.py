"""Avatar frames: rings drawn over the round avatar. A frame's box is 1.25 times
the avatar's size and shares its centre: the avatar's circle (radius 128 of a
256 box) sits under the ring whose inner edge is at radius 121 of 320."""

import math
import os

from svgkit import Doc, circle, ellipse, num, path, ring, star, poly_d

S = 320
C = 160
METALS = {
    "plain": [(0, "#ffffff"), (0.5, "#dfe3ea"), (1, "#aeb6c4")],
    "bronze": [(0, "#f3c08a"), (0.3, "#b8703a"), (0.55, "#e6a66a"), (0.8, "#8a4f24"), (1, "#c98a52")],
    "silver": [(0, "#ffffff"), (0.3, "#b9c2cf"), (0.55, "#f4f7fb"), (0.8, "#8893a4"), (1, "#d7dde6")],
    "gold": [(0, "#fff3b8"), (0.28, "#d9a436"), (0.52, "#ffe38a"), (0.78, "#a8701c"), (1, "#f0c558")],
    "blue": [(0, "#dff3ff"), (0.3, "#5b9be0"), (0.55, "#c8e6ff"), (0.8, "#2f5fae"), (1, "#8ec5f5")],
}


def metal(doc, name):
    return doc.lin(METALS[name], x1=0, y1=0, x2=1, y2=1)


def base_ring(doc, r_in, r_out, metal_name, edge="#5a4320"):
    # shadow
    doc.add(path(ring(C, C + 3, r_out + 3, r_in - 2), fill="#000000", fill_opacity="0.22", fill_rule="evenodd"))
    doc.add(path(ring(C, C, r_out, r_in), fill=metal(doc, metal_name), fill_rule="evenodd"))
    doc.add(circle(C, C, r_out - 0.75, fill="none", stroke=edge, stroke_width="1.5", stroke_opacity="0.7"))
    doc.add(circle(C, C, r_in + 0.75, fill="none", stroke=edge, stroke_width="1.5", stroke_opacity="0.7"))
    # top sheen
    doc.add(path(f"M{num(C - (r_out - 4) * math.cos(math.radians(35)))} {num(C - (r_out - 4) * math.sin(math.radians(35)))}"
                 f"A{r_out - 4} {r_out - 4} 0 0 1 {num(C + (r_out - 4) * math.cos(math.radians(35)))} "
                 f"{num(C - (r_out - 4) * math.sin(math.radians(35)))}",
                 fill="none", stroke="#ffffff", stroke_opacity="0.55", stroke_width="2.5", stroke_linecap="round"))


def gem(doc, x, y, r, color, facet=True):
    light = doc.rad([(0, "#ffffff"), (0.25, color[0]), (1, color[1])], cx=0.35, cy=0.3, r=0.75)
    doc.add(circle(x, y + 1.5, r + 1.5, fill="#000000", fill_opacity="0.25"))
    doc.add(circle(x, y, r + 1.6, fill=metal(doc, "gold")))
    doc.add(circle(x, y, r, fill=light, stroke=color[1], stroke_width="1"))
    if facet:
        doc.add(path(f"M{num(x - r * 0.5)} {num(y - r * 0.1)}L{num(x)} {num(y - r * 0.6)}L{num(x + r * 0.5)} {num(y - r * 0.1)}",
                     fill="none", stroke="#ffffff", stroke_opacity="0.55", stroke_width="1"))
    doc.add(circle(x - r * 0.35, y - r * 0.4, r * 0.22, fill="#ffffff", fill_opacity="0.9"))


EMERALD = ("#5cf0a0", "#0b7a45")
RUBY = ("#ff6b7d", "#a3122a")
SAPPHIRE = ("#7cc4ff", "#1b4fa8")
DIAMOND = ("#ffffff", "#8fb8d8")


def on_circle(r, deg):
    a = math.radians(deg)
    return C + r * math.cos(a), C + r * math.sin(a)


def frame0(doc):
    base_ring(doc, 121, 132, "plain", edge="#6d7686")


def frame1(doc):
    base_ring(doc, 121, 138, "bronze", edge="#4a2a10")
    for i in range(12):
        x, y = on_circle(129.5, i * 30 - 90)
        doc.add(circle(x, y + 0.8, 3.6, fill="#3a1f0c", fill_opacity="0.45"))
        doc.add(circle(x, y, 3.4, fill=doc.rad([(0, "#ffe0b8"), (1, "#8a4f24")], cx=0.35, cy=0.3)))


def frame2(doc):
    base_ring(doc, 121, 140, "silver", edge="#4b5566")
    for i in range(36):
        x, y = on_circle(125.5, i * 10)
        doc.add(circle(x, y, 2.2, fill="#ffffff", fill_opacity="0.85"))
    for i in range(8):
        x, y = on_circle(140, i * 45 - 90)
        doc.add(path(star(x, y, 9, 3.5, 4, rot=i * 45 - 90), fill=metal(doc, "silver"), stroke="#4b5566",
                     stroke_width="1"))


def frame3(doc):
    base_ring(doc, 120, 142, "gold", edge="#6b4a10")
    twist = []
    for i in range(48):
        a0 = math.radians(i * 7.5)
        x1, y1 = C + 124.5 * math.cos(a0), C + 124.5 * math.sin(a0)
        a1 = math.radians(i * 7.5 + 6)
        x2, y2 = C + 137.5 * math.cos(a1), C + 137.5 * math.sin(a1)
        twist.append(f"M{num(x1)} {num(y1)}L{num(x2)} {num(y2)}")
    doc.add(path("".join(twist), stroke="#8a5d14", stroke_width="1.6", stroke_opacity="0.55", stroke_linecap="round"))
    for deg in (-90, 0, 90, 180):
        x, y = on_circle(131, deg)
        gem(doc, x, y, 7, RUBY)


def leaf(doc, x, y, deg, length, width, fill):
    return ellipse(x, y, length / 2, width / 2, fill=fill, transform=f"rotate({num(deg)} {num(x)} {num(y)})")


def frame4(doc):
    base_ring(doc, 120, 140, "gold", edge="#6b4a10")
    green = doc.lin([(0, "#8fe3a8"), (1, "#1f7a45")])
    for i in range(8):
        deg = i * 45 - 90 + 22.5
        for side in (-1, 1):
            x, y = on_circle(146, deg + side * 7)
            doc.add(leaf(doc, x, y, deg + 90 + side * 35, 20, 9, green))
    for i in range(8):
        x, y = on_circle(130, i * 45 - 90)
        gem(doc, x, y, 8.5, EMERALD)


def crown(doc, cx, top, w, h, jewel):
    gold = metal(doc, "gold")
    x0, x1 = cx - w / 2, cx + w / 2
    base = top + h
    pts = [(x0, base), (x0 - 4, top + h * 0.25), (cx - w * 0.25, top + h * 0.55), (cx, top),
           (cx + w * 0.25, top + h * 0.55), (x1 + 4, top + h * 0.25), (x1, base)]
    doc.add(path(poly_d([(x, y + 3) for x, y in pts]), fill="#000000", fill_opacity="0.25"))
    doc.add(path(poly_d(pts), fill=gold, stroke="#6b4a10", stroke_width="1.6", stroke_linejoin="round"))
    doc.add(path(f"M{num(x0 - 2)} {num(base - 8)}H{num(x1 + 2)}V{num(base + 4)}H{num(x0 - 2)}Z", fill=gold,
                 stroke="#6b4a10", stroke_width="1.6"))
    for x, y in (pts[1], pts[3], pts[5]):
        doc.add(circle(x, y, 4.2, fill=gold, stroke="#6b4a10", stroke_width="1.2"))
    gem(doc, cx, base - 18, 6.5, jewel)
    for sx in (-1, 1):
        doc.add(circle(cx + sx * w * 0.3, base - 2, 3, fill="#ffffff", fill_opacity="0.9"))


def frame5(doc):
    base_ring(doc, 120, 141, "gold", edge="#6b4a10")
    for i in range(10):
        deg = i * 36 - 90 + 18
        x, y = on_circle(130.5, deg)
        gem(doc, x, y, 6.5 if i % 2 else 5, RUBY)
    crown(doc, C, 6, 92, 46, RUBY)


def wing(doc, side):
    """A wing rising from the upper side of the ring towards a top corner."""
    out = []
    grad = doc.lin([(0, "#7fb2ea"), (0.45, "#d8ecff"), (1, "#ffffff")], x1=0.5 + side * 0.5, y1=1,
                   x2=0.5 - side * 0.5, y2=0)
    bx, by = on_circle(128, -90 + side * 45)
    for length, width, deg in ((52, 10, -197), (64, 11, -176), (76, 11.5, -155), (84, 12, -135), (72, 11, -114)):
        d = deg if side < 0 else -180 - deg
        a = math.radians(d)
        cx_, cy_ = bx + math.cos(a) * length * 0.5, by + math.sin(a) * length * 0.5
        out.append(ellipse(cx_, cy_, length / 2, width, fill=grad, stroke="#5d8fca", stroke_width="1.4",
                           transform=f"rotate({num(d)} {num(cx_)} {num(cy_)})"))
    for length, deg in ((44, -185), (46, -160), (44, -135)):
        d = deg if side < 0 else -180 - deg
        a = math.radians(d)
        cx_, cy_ = bx + math.cos(a) * length * 0.5, by + math.sin(a) * length * 0.5
        out.append(ellipse(cx_, cy_, length / 2, 8, fill="#ffffff", stroke="#7fa8dc", stroke_width="1.2",
                           transform=f"rotate({num(d)} {num(cx_)} {num(cy_)})"))
    return out


def frame6(doc):
    for side in (-1, 1):
        doc.add(wing(doc, side))
    base_ring(doc, 120, 140, "blue", edge="#1d3f7a")
    for i in range(12):
        x, y = on_circle(130, i * 30 - 90)
        doc.add(circle(x, y, 2.6, fill="#ffffff", fill_opacity="0.9"))
    gem(doc, C, C - 131, 9, SAPPHIRE)
    gem(doc, C, C + 131, 7, SAPPHIRE)


def frame7(doc):
    green = doc.lin([(0, "#fff0a0"), (0.5, "#e0ad3a"), (1, "#9a6a16")])
    for side in (-1, 1):
        for i in range(9):
            deg = 90 + side * (28 + i * 16)
            x, y = on_circle(148, deg)
            doc.add(leaf(doc, x, y, deg + side * 55, 26, 11, green))
            doc.add(leaf(doc, x, y, deg + side * 55, 20, 2, "#8a5d14"))
    base_ring(doc, 120, 142, "gold", edge="#6b4a10")
    for i in range(16):
        x, y = on_circle(131, i * 22.5 - 90)
        gem(doc, x, y, 4.5 if i % 2 else 6, DIAMOND, facet=False)
    # star crest on top and a ribbon below
    doc.add(path(star(C, 16, 20, 9), fill="#000000", fill_opacity="0.25", transform="translate(0 3)"))
    doc.add(path(star(C, 16, 20, 9), fill=metal(doc, "gold"), stroke="#6b4a10", stroke_width="1.6",
                 stroke_linejoin="round"))
    red = doc.lin([(0, "#ff5a6a"), (1, "#a3122a")])
    doc.add(path("M96 290L112 272H208L224 290L208 308H112Z", fill=red, stroke="#6b0a18", stroke_width="1.5",
                 stroke_linejoin="round"))
    doc.add(path("M84 300L100 284V312Z M236 300L220 284V312Z", fill=shade_red()))
    for x in (136, 160, 184):
        doc.add(path(star(x, 290, 8, 3.4), fill=metal(doc, "gold")))


def shade_red():
    return "#7d0e1f"


ARTISTS = [frame0, frame1, frame2, frame3, frame4, frame5, frame6, frame7]


def frame(i):
    doc = Doc(S, S)
    ARTISTS[i](doc)
    return doc


def generate(root, catalogue):
    files = catalogue["frames"]
    if len(files) > len(ARTISTS):
        raise SystemExit(f"catalogue lists {len(files)} frames, designs exist for {len(ARTISTS)}")
    os.makedirs(os.path.join(root, "frames"), exist_ok=True)
    for i, rel in enumerate(files):
        frame(i).save(os.path.join(root, rel))
