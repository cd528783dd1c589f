"""Avatars: friendly animal characters, each drawn inside a circle (transparent
corners), so they need no mask to sit inside a round frame."""

import math
import os

from svgkit import Doc, circle, ellipse, num, path, rect, star

S = 256
C = 128
R = 124


def shade(hex_color, k):
    r, gg, b = (int(hex_color[i:i + 2], 16) for i in (1, 3, 5))
    if k <= 1:
        return "#%02x%02x%02x" % (int(r * k), int(gg * k), int(b * k))
    k -= 1
    return "#%02x%02x%02x" % (int(r + (255 - r) * k), int(gg + (255 - gg) * k), int(b + (255 - b) * k))


def background(doc, color):
    doc.add(circle(C, C, R, fill=doc.rad([(0, shade(color, 1.35)), (0.7, color), (1, shade(color, 0.78))],
                                         cx=0.5, cy=0.4, r=0.62)))
    # soft light spots
    for x, y, r, o in ((70, 62, 26, 0.10), (196, 84, 14, 0.10), (58, 150, 9, 0.08), (204, 170, 11, 0.07)):
        doc.add(circle(x, y, r, fill="#ffffff", fill_opacity=num(o)))


def body(doc, color, y_top=188, neck=38, collar=None, bow=None):
    """Shoulders that end exactly on the avatar circle."""
    yb = 214
    dx = math.sqrt(R * R - (yb - C) ** 2)
    x1, x2 = C - dx, C + dx
    d = (f"M{num(x1)} {yb}C{num(x1 + 8)} {y_top + 2} {num(C - neck - 16)} {y_top - 6} {num(C - neck)} {y_top - 8}"
         f"H{num(C + neck)}C{num(C + neck + 16)} {y_top - 6} {num(x2 - 8)} {y_top + 2} {num(x2)} {yb}"
         f"A{R} {R} 0 0 1 {num(x1)} {yb}Z")
    doc.add(path(d, fill=doc.lin([(0, shade(color, 1.15)), (1, shade(color, 0.8))])))
    if collar:
        doc.add(path(f"M{num(C - neck)} {y_top - 8}L{C} {y_top + 18}L{num(C + neck)} {y_top - 8}"
                     f"L{num(C + neck - 10)} {y_top - 8}L{C} {y_top + 6}L{num(C - neck + 10)} {y_top - 8}Z",
                     fill=collar))
    if bow:
        y = y_top + 4
        doc.add(path(f"M{C} {y}L{C - 20} {y - 11}V{y + 11}Z", fill=bow))
        doc.add(path(f"M{C} {y}L{C + 20} {y - 11}V{y + 11}Z", fill=bow))
        doc.add(circle(C, y, 5.5, fill=shade(bow, 0.8)))


def eyes(doc, y=118, dx=24, rx=9, ry=11, color="#2a2230", lids=False):
    for sx in (-1, 1):
        x = C + sx * dx
        doc.add(ellipse(x, y, rx, ry, fill=color))
        doc.add(circle(x + rx * 0.35, y - ry * 0.38, rx * 0.4, fill="#ffffff"))
        doc.add(circle(x - rx * 0.35, y + ry * 0.35, rx * 0.17, fill="#ffffff", fill_opacity="0.8"))
        if lids:
            doc.add(path(f"M{num(x - rx - 2)} {num(y - ry + 2)}Q{num(x)} {num(y - ry - 6)} {num(x + rx + 2)} {num(y - ry + 2)}",
                         fill="none", stroke=color, stroke_width="3", stroke_linecap="round"))


def cheeks(doc, y=140, dx=40, color="#ff7b8a", r=10, op=0.45):
    for sx in (-1, 1):
        doc.add(ellipse(C + sx * dx, y, r, r * 0.65, fill=color, fill_opacity=num(op)))


def nose(doc, y=136, w=11, h=8, color="#3a2a2a"):
    doc.add(path(f"M{num(C - w)} {num(y - h / 2)}Q{C} {num(y - h)} {num(C + w)} {num(y - h / 2)}"
                 f"Q{num(C + w * 0.6)} {num(y + h * 0.7)} {C} {num(y + h * 0.8)}Q{num(C - w * 0.6)} {num(y + h * 0.7)} "
                 f"{num(C - w)} {num(y - h / 2)}Z", fill=color))
    doc.add(ellipse(C - w * 0.3, y - h * 0.35, w * 0.3, h * 0.18, fill="#ffffff", fill_opacity="0.5"))


def smile(doc, y=146, w=12, color="#3a2a2a", sw=3.2, open_mouth=False):
    if open_mouth:
        doc.add(path(f"M{C - w} {y}Q{C} {y + w * 1.5} {C + w} {y}Z", fill="#8c2b3a"))
        doc.add(path(f"M{C - w * 0.5} {num(y + w * 0.55)}Q{C} {num(y + w * 0.2)} {C + w * 0.5} {num(y + w * 0.55)}"
                     f"Q{C} {num(y + w * 0.95)} {C - w * 0.5} {num(y + w * 0.55)}Z", fill="#ff8f9c"))
        doc.add(path(f"M{C - w} {y}Q{C} {y + w * 1.5} {C + w} {y}", fill="none", stroke=color, stroke_width=num(sw),
                     stroke_linecap="round"))
        return
    doc.add(path(f"M{C} {y - 4}V{y}M{C - w} {y - 2}Q{C - w / 2} {y + 6} {C} {y}Q{C + w / 2} {y + 6} {C + w} {y - 2}",
                 fill="none", stroke=color, stroke_width=num(sw), stroke_linecap="round", stroke_linejoin="round"))


def head_grad(doc, color):
    return doc.rad([(0, shade(color, 1.18)), (0.75, color), (1, shade(color, 0.86))], cx=0.45, cy=0.38, r=0.7)


# ----------------------------------------------------------------------------

def bear(doc):
    background(doc, "#49a7e0")
    fur = "#a8693d"
    body(doc, "#2f8f5b", collar="#f4f1e8", bow="#d63a4a")
    for sx in (-1, 1):
        doc.add(circle(C + sx * 52, 72, 22, fill=fur))
        doc.add(circle(C + sx * 52, 72, 12, fill="#e3b089"))
    doc.add(ellipse(C, 122, 70, 64, fill=head_grad(doc, fur)))
    doc.add(ellipse(C, 146, 30, 22, fill="#eccaa6"))
    eyes(doc, y=114, dx=26)
    nose(doc, y=138)
    smile(doc, y=150)
    cheeks(doc, y=138, dx=46)


def fox(doc):
    background(doc, "#2fb3a6")
    fur = "#f07a2b"
    body(doc, "#3d4a8c", collar="#ffffff")
    for sx in (-1, 1):
        doc.add(path(f"M{C + sx * 26} 76L{C + sx * 60} 28L{C + sx * 70} 92Z", fill=fur, stroke=shade(fur, 0.85),
                     stroke_width="2", stroke_linejoin="round"))
        doc.add(path(f"M{C + sx * 36} 78L{C + sx * 58} 44L{C + sx * 62} 86Z", fill="#3b2a2a"))
    doc.add(path("M56 104C56 76 86 64 128 64C170 64 200 76 200 104C200 138 176 166 128 178C80 166 56 138 56 104Z",
                 fill=head_grad(doc, fur)))
    doc.add(path("M66 122C84 126 104 136 128 178C152 136 172 126 190 122C188 150 164 172 128 180C92 172 68 150 66 122Z",
                 fill="#fff4ea"))
    eyes(doc, y=112, dx=30, rx=8.5, ry=10.5)
    nose(doc, y=150, w=10)
    smile(doc, y=162, w=9)
    cheeks(doc, y=136, dx=46, op=0.35)


def cat(doc):
    background(doc, "#f07fa8")
    fur = "#9aa3b5"
    body(doc, "#f6c445", collar="#ffffff")
    for sx in (-1, 1):
        doc.add(path(f"M{C + sx * 24} 78L{C + sx * 56} 36L{C + sx * 68} 96Z", fill=fur, stroke_linejoin="round"))
        doc.add(path(f"M{C + sx * 34} 80L{C + sx * 54} 52L{C + sx * 60} 90Z", fill="#f7b2c4"))
    doc.add(path("M60 118C60 86 90 70 128 70C166 70 196 86 196 118C196 132 204 140 210 150C196 150 190 158 184 162"
                 "C170 176 150 182 128 182C106 182 86 176 72 162C66 158 60 150 46 150C52 140 60 132 60 118Z",
                 fill=head_grad(doc, fur)))
    for dx, w in ((0, 6), (-14, 5), (14, 5)):
        doc.add(path(f"M{C + dx} 72L{C + dx + w} 72L{C + dx + w * 0.5} 96Z", fill=shade(fur, 0.72)))
    doc.add(ellipse(C, 150, 28, 20, fill="#eef0f5"))
    eyes(doc, y=122, dx=28, rx=10, ry=12, color="#2c5e3a")
    for sx in (-1, 1):
        doc.add(ellipse(C + sx * 28, 122, 3, 8, fill="#1d1d24"))
    nose(doc, y=142, w=7, h=6, color="#e8728c")
    smile(doc, y=152, w=9)
    for sx in (-1, 1):
        for dy in (-4, 4):
            doc.add(path(f"M{C + sx * 34} {150 + dy}L{C + sx * 64} {146 + dy * 2.2}", stroke="#ffffff",
                         stroke_width="2", stroke_linecap="round", stroke_opacity="0.9"))
    cheeks(doc, y=142, dx=46, op=0.35)


def panda(doc):
    background(doc, "#5cc26a")
    body(doc, "#2b2b33", collar=None, bow="#e64d5e")
    for sx in (-1, 1):
        doc.add(circle(C + sx * 54, 72, 22, fill="#2b2b33"))
    doc.add(ellipse(C, 124, 72, 64, fill=head_grad(doc, "#f7f7f4")))
    for sx in (-1, 1):
        doc.add(ellipse(C + sx * 27, 120, 17, 21, fill="#2b2b33", transform=f"rotate({sx * -25} {C + sx * 27} 120)"))
        doc.add(circle(C + sx * 27, 118, 8, fill="#ffffff"))
        doc.add(circle(C + sx * 27 + 1, 119, 5, fill="#2a2230"))
        doc.add(circle(C + sx * 27 + 3, 116, 2, fill="#ffffff"))
    nose(doc, y=144, w=10, h=7, color="#2b2b33")
    smile(doc, y=155, w=10)
    cheeks(doc, y=146, dx=48, op=0.4)


def rabbit(doc):
    background(doc, "#8a67d6")
    fur = "#f5f3f7"
    body(doc, "#ff9f43", collar="#ffffff")
    for sx in (-1, 1):
        doc.add(ellipse(C + sx * 30, 52, 17, 44, fill=fur, transform=f"rotate({sx * 10} {C + sx * 30} 52)"))
        doc.add(ellipse(C + sx * 30, 54, 8, 32, fill="#f7a8c0", transform=f"rotate({sx * 10} {C + sx * 30} 54)"))
    doc.add(ellipse(C, 132, 66, 58, fill=head_grad(doc, fur)))
    eyes(doc, y=126, dx=26)
    nose(doc, y=146, w=7, h=6, color="#f06e90")
    doc.add(path(f"M{C} 150V156", stroke="#6b4a56", stroke_width="2.6", stroke_linecap="round"))
    doc.add(rect(C - 8, 157, 7, 9, rx=2, fill="#ffffff", stroke="#d9d2de", stroke_width="1"))
    doc.add(rect(C + 1, 157, 7, 9, rx=2, fill="#ffffff", stroke="#d9d2de", stroke_width="1"))
    smile(doc, y=158, w=10, sw=2.6)
    cheeks(doc, y=148, dx=42, op=0.5)


def owl(doc):
    background(doc, "#2e3f7f")
    for x, y in ((60, 64), (196, 56), (84, 36), (176, 200), (56, 190)):
        doc.add(path(star(x, y, 5, 2, 4), fill="#fff6c8", fill_opacity="0.8"))
    fur = "#9b6a44"
    body(doc, "#2f8a6a", neck=44, collar="#f4e2c2")
    doc.add(path("M58 92L74 48L102 76ZM198 92L182 48L154 76Z", fill=shade(fur, 0.85)))
    doc.add(ellipse(C, 128, 72, 70, fill=head_grad(doc, fur)))
    for sx in (-1, 1):
        doc.add(circle(C + sx * 30, 120, 27, fill="#f4e2c2"))
        doc.add(circle(C + sx * 30, 120, 17, fill="#f7b731"))
        doc.add(circle(C + sx * 30, 121, 10, fill="#2a2230"))
        doc.add(circle(C + sx * 30 + 4, 116, 3.5, fill="#ffffff"))
    doc.add(path("M118 146L138 146L128 164Z", fill="#f29a2e", stroke="#c7731c", stroke_width="1.5",
                 stroke_linejoin="round"))
    for i, x in enumerate(range(96, 168, 16)):
        doc.add(path(f"M{x} 176Q{x + 8} 188 {x + 16} 176", fill="none", stroke="#f4e2c2", stroke_width="3",
                     stroke_linecap="round"))


def frog(doc):
    background(doc, "#f4c542")
    skin = "#6cc24a"
    body(doc, "#e4574a", collar="#ffffff")
    for sx in (-1, 1):
        doc.add(circle(C + sx * 36, 82, 28, fill=head_grad(doc, skin)))
    doc.add(ellipse(C, 136, 80, 54, fill=head_grad(doc, skin)))
    for sx in (-1, 1):
        doc.add(circle(C + sx * 36, 82, 18, fill="#ffffff"))
        doc.add(circle(C + sx * 36 + 2, 84, 10, fill="#2a2230"))
        doc.add(circle(C + sx * 36 + 5, 80, 3.5, fill="#ffffff"))
    for sx in (-1, 1):
        doc.add(circle(C + sx * 10, 122, 2.5, fill=shade(skin, 0.6)))
    doc.add(path("M84 140Q128 178 172 140", fill="none", stroke="#2f5a22", stroke_width="4.5", stroke_linecap="round"))
    cheeks(doc, y=142, dx=56, op=0.5)


def penguin(doc):
    background(doc, "#7fd0f0")
    for x, y, r in ((60, 80, 3), (200, 70, 2.5), (180, 40, 2), (76, 40, 2.5)):
        doc.add(circle(x, y, r, fill="#ffffff", fill_opacity="0.8"))
    body(doc, "#2b2f3e", neck=46, bow="#f5a524")
    doc.add(ellipse(C, 124, 72, 68, fill=head_grad(doc, "#2b2f3e")))
    doc.add(path("M128 100C140 76 176 78 182 112C186 146 160 172 128 172C96 172 70 146 74 112C80 78 116 76 128 100Z",
                 fill="#fbfbf7"))
    eyes(doc, y=120, dx=26, rx=8, ry=10)
    doc.add(path("M112 138Q128 128 144 138Q128 158 112 138Z", fill="#f5a524", stroke="#d9861a", stroke_width="1.5",
                 stroke_linejoin="round"))
    cheeks(doc, y=144, dx=40, op=0.5)


def lion(doc):
    background(doc, "#e2504c")
    mane = "#c86a1e"
    body(doc, "#3b66c4", collar="#ffffff")
    pts = []
    for i in range(18):
        a = math.radians(i * 20)
        r = 86 if i % 2 == 0 else 72
        pts.append((C + r * math.cos(a), 122 + r * 0.92 * math.sin(a)))
    d = "M" + " ".join(f"{num(x)} {num(y)}" for x, y in pts[:1])
    for i in range(1, 19):
        x, y = pts[i % 18]
        px, py = pts[i - 1]
        d += f"Q{num((px + x) / 2 + (px + x - 2 * C) * 0.12)} {num((py + y) / 2 + (py + y - 244) * 0.12)} {num(x)} {num(y)}"
    doc.add(path(d + "Z", fill=doc.rad([(0, "#e88a2e"), (1, mane)], r=0.6)))
    fur = "#f4b04a"
    for sx in (-1, 1):
        doc.add(circle(C + sx * 42, 76, 14, fill=fur))
        doc.add(circle(C + sx * 42, 76, 7, fill="#d98a3a"))
    doc.add(ellipse(C, 126, 58, 54, fill=head_grad(doc, fur)))
    doc.add(ellipse(C, 148, 26, 18, fill="#fde4b8"))
    eyes(doc, y=118, dx=22, rx=8, ry=10)
    nose(doc, y=140, w=10, h=8, color="#6a3a2a")
    smile(doc, y=152, w=10)
    cheeks(doc, y=140, dx=38, op=0.4)


def raccoon(doc):
    background(doc, "#f39c3d")
    fur = "#9ea3ad"
    body(doc, "#2f7fb5", collar="#ffffff")
    for sx in (-1, 1):
        doc.add(path(f"M{C + sx * 30} 80L{C + sx * 58} 44L{C + sx * 70} 94Z", fill=fur))
        doc.add(path(f"M{C + sx * 38} 82L{C + sx * 56} 58L{C + sx * 62} 90Z", fill="#3a3a44"))
    doc.add(path("M58 124C58 90 88 72 128 72C168 72 198 90 198 124C198 150 176 176 128 180C80 176 58 150 58 124Z",
                 fill=head_grad(doc, fur)))
    doc.add(path("M64 118C76 100 104 100 128 116C152 100 180 100 192 118C186 136 160 140 128 130C96 140 70 136 64 118Z",
                 fill="#33343d"))
    doc.add(path("M128 86V112", stroke="#6f747e", stroke_width="5", stroke_linecap="round"))
    doc.add(ellipse(C, 154, 30, 20, fill="#f1f1f3"))
    eyes(doc, y=120, dx=28, rx=8, ry=9.5, color="#17171c")
    nose(doc, y=146, w=9, h=7, color="#22222a")
    smile(doc, y=158, w=9)


def dog(doc):
    background(doc, "#4b7be0")
    fur = "#d99c5a"
    body(doc, "#e74c5a", collar="#ffffff")
    doc.add(ellipse(C, 122, 66, 62, fill=head_grad(doc, fur)))
    doc.add(path("M128 70C112 70 106 86 110 104C114 122 100 134 98 152C104 170 152 170 158 152C156 134 142 122 146 104"
                 "C150 86 144 70 128 70Z", fill="#fbf3e6"))
    for sx in (-1, 1):
        doc.add(path(f"M{C + sx * 44} 78C{C + sx * 80} 70 {C + sx * 88} 118 {C + sx * 76} 150C{C + sx * 64} 150 "
                     f"{C + sx * 54} 128 {C + sx * 52} 106Z", fill="#7a4a26"))
    doc.add(ellipse(C + 28, 112, 15, 13, fill="#a76a36", fill_opacity="0.8"))
    eyes(doc, y=114, dx=28, rx=8.5, ry=10.5)
    nose(doc, y=142, w=13, h=10, color="#2b2222")
    smile(doc, y=156, w=12, open_mouth=True)
    cheeks(doc, y=140, dx=44, op=0.35)


def tiger(doc):
    background(doc, "#25885f")
    fur = "#f08c28"
    body(doc, "#f2f2f2", collar="#2a2a2a")
    for sx in (-1, 1):
        doc.add(circle(C + sx * 50, 74, 18, fill=fur))
        doc.add(circle(C + sx * 50, 74, 9, fill="#fff1dc"))
    doc.add(ellipse(C, 124, 70, 62, fill=head_grad(doc, fur)))
    for sx in (-1, 1):
        doc.add(path(f"M{C + sx * 68} 110L{C + sx * 46} 116L{C + sx * 68} 122Z", fill="#2a2220"))
        doc.add(path(f"M{C + sx * 66} 134L{C + sx * 48} 136L{C + sx * 64} 144Z", fill="#2a2220"))
        doc.add(path(f"M{C + sx * 12} 64L{C + sx * 18} 86L{C + sx * 24} 65Z", fill="#2a2220"))
    doc.add(path("M122 64L128 92L134 64Z", fill="#2a2220"))
    doc.add(path("M92 132C100 122 116 124 128 136C140 124 156 122 164 132C166 160 148 176 128 176C108 176 90 160 92 132Z",
                 fill="#fff6e8"))
    eyes(doc, y=114, dx=26, rx=8, ry=10, color="#2b2a1e")
    nose(doc, y=140, w=10, h=8, color="#e06f7a")
    smile(doc, y=152, w=10)


def koala(doc):
    background(doc, "#5fd0b2")
    fur = "#a4acb8"
    body(doc, "#f2994a", collar="#ffffff")
    for sx in (-1, 1):
        doc.add(circle(C + sx * 62, 86, 34, fill=fur))
        doc.add(circle(C + sx * 62, 88, 20, fill="#eef0f4"))
    doc.add(ellipse(C, 128, 66, 60, fill=head_grad(doc, fur)))
    eyes(doc, y=120, dx=28, rx=8, ry=9.5)
    doc.add(ellipse(C, 140, 16, 22, fill="#3a3a44"))
    doc.add(ellipse(C - 5, 130, 5, 7, fill="#ffffff", fill_opacity="0.35"))
    smile(doc, y=168, w=9, sw=2.8)
    cheeks(doc, y=146, dx=42, op=0.45)


def monkey(doc):
    background(doc, "#a3cf3b")
    fur = "#7a4b2a"
    body(doc, "#5a3dc4", collar="#ffffff")
    for sx in (-1, 1):
        doc.add(circle(C + sx * 70, 122, 20, fill=fur))
        doc.add(circle(C + sx * 70, 122, 12, fill="#f3c9a0"))
    doc.add(ellipse(C, 120, 64, 62, fill=head_grad(doc, fur)))
    doc.add(path("M128 100C140 86 170 88 172 114C174 128 166 138 162 146C164 168 146 180 128 180C110 180 92 168 94 146"
                 "C90 138 82 128 84 114C86 88 116 86 128 100Z", fill="#f3c9a0"))
    eyes(doc, y=118, dx=20, rx=8, ry=10)
    doc.add(circle(C - 5, 140, 2.5, fill="#6a4a30"))
    doc.add(circle(C + 5, 140, 2.5, fill="#6a4a30"))
    smile(doc, y=156, w=14, open_mouth=True)
    cheeks(doc, y=140, dx=34, op=0.4)
    doc.add(path("M120 60C124 50 134 50 136 58", fill="none", stroke=fur, stroke_width="6", stroke_linecap="round"))


def pig(doc):
    background(doc, "#56b6e8")
    skin = "#f7a7b8"
    body(doc, "#35a56b", collar="#ffffff")
    for sx in (-1, 1):
        doc.add(path(f"M{C + sx * 34} 80L{C + sx * 66} 56L{C + sx * 64} 100Z", fill=shade(skin, 0.92),
                     stroke_linejoin="round"))
    doc.add(ellipse(C, 126, 70, 62, fill=head_grad(doc, skin)))
    eyes(doc, y=112, dx=28, rx=7.5, ry=9.5)
    doc.add(ellipse(C, 144, 26, 19, fill="#f58aa1", stroke="#e2708a", stroke_width="2"))
    doc.add(ellipse(C - 9, 144, 5, 7, fill="#b9526a"))
    doc.add(ellipse(C + 9, 144, 5, 7, fill="#b9526a"))
    smile(doc, y=170, w=10, sw=2.8)
    cheeks(doc, y=140, dx=46, color="#ff6f8a", op=0.45)


def unicorn(doc):
    background(doc, "#b08ae6")
    fur = "#fbf8ff"
    body(doc, "#f06ba8", collar="#ffffff")
    mane = ["#ff7aa8", "#ffb84d", "#ffe45c", "#6fdc8c", "#5cb8ff", "#b78cff"]
    for i in range(7):   # curly rainbow mane down the right side
        a = math.radians(-70 + i * 24)
        x, y = C + 58 * math.cos(a), 124 + 64 * math.sin(a)
        doc.add(circle(x + 6, y, 21 - i * 0.6, fill=mane[i % 6]))
        doc.add(circle(x + 1, y - 6, 7, fill="#ffffff", fill_opacity="0.25"))
    for sx in (-1, 1):
        doc.add(path(f"M{C + sx * 30} 80L{C + sx * 48} 44L{C + sx * 58} 92Z", fill=fur))
        doc.add(path(f"M{C + sx * 36} 80L{C + sx * 47} 56L{C + sx * 52} 88Z", fill="#f7c1dc"))
    doc.add(ellipse(C, 128, 62, 58, fill=head_grad(doc, fur)))
    horn = doc.lin([(0, "#fff3b0"), (1, "#f2b83a")])
    doc.add(path("M118 76L128 22L138 76Z", fill=horn, stroke="#e0a02c", stroke_width="1.5", stroke_linejoin="round"))
    for y in (36, 50, 64):
        doc.add(path(f"M{128 - (y - 22) * 0.19} {y}L{128 + (y - 22) * 0.19} {y - 6}", stroke="#e0a02c", stroke_width="1.5"))
    for i, col in enumerate(mane[:3]):
        doc.add(path(f"M{104 + i * 8} {74 - i}C{96 + i * 10} 88 {100 + i * 10} 100 {106 + i * 8} 104"
                     f"C{110 + i * 8} 94 {114 + i * 8} 84 {118 + i * 6} {74 - i}Z", fill=col))
    eyes(doc, y=124, dx=24, rx=8, ry=10, lids=True)
    smile(doc, y=150, w=10)
    cheeks(doc, y=142, dx=40, op=0.55)


ARTISTS = [bear, fox, cat, panda, rabbit, owl, frog, penguin, lion, raccoon, dog, tiger, koala, monkey, pig, unicorn]


def avatar(i):
    doc = Doc(S, S)
    ARTISTS[i](doc)
    # a thin rim light that reads well inside any frame
    doc.add(circle(C, C, R - 1.5, fill="none", stroke="#ffffff", stroke_opacity="0.35", stroke_width="3"))
    return doc


def generate(root, catalogue):
    files = catalogue["avatars"]
    if len(files) > len(ARTISTS):
        raise SystemExit(f"catalogue lists {len(files)} avatars, designs exist for {len(ARTISTS)}")
    os.makedirs(os.path.join(root, "avatars"), exist_ok=True)
    for i, rel in enumerate(files):
        avatar(i).save(os.path.join(root, rel))
