"""Coin, chip stacks, seat action badges, slot symbols and daily reward tiles."""

import math
import os

from svgkit import SUIT_D, Doc, circle, ellipse, lettering, num, path, rrect, stadium, star

GOLD = [(0, "#fff6c4"), (0.35, "#ffd75e"), (0.65, "#e9a825"), (1, "#a86a12")]


def shade(hex_color, k):
    r, gg, b = (int(hex_color[i:i + 2], 16) for i in (1, 3, 5))
    if k <= 1:
        return "#%02x%02x%02x" % (int(r * k), int(gg * k), int(b * k))
    k -= 1
    return "#%02x%02x%02x" % (int(r + (255 - r) * k), int(gg + (255 - gg) * k), int(b + (255 - b) * k))


# ----------------------------------------------------------------------------

def coin():
    doc = Doc(128, 128)
    c = 64
    doc.add(circle(c, c + 3, 60, fill="#000000", fill_opacity="0.25"))
    doc.add(circle(c, c, 60, fill=doc.lin([(0, "#ffe37a"), (0.5, "#d99a1e"), (1, "#8a5510")])))
    doc.add(circle(c, c, 52, fill=doc.rad([(0, "#fff3b0"), (0.55, "#ffcf45"), (1, "#e09a1c")], cx=0.4, cy=0.35,
                                          r=0.7)))
    doc.add(circle(c, c, 47, fill="none", stroke="#b8740f", stroke_width="2.5"))
    # reeded rim
    ticks = []
    for i in range(40):
        a = math.radians(i * 9)
        ticks.append(f"M{num(c + 54 * math.cos(a))} {num(c + 54 * math.sin(a))}L{num(c + 58.5 * math.cos(a))} "
                     f"{num(c + 58.5 * math.sin(a))}")
    doc.add(path("".join(ticks), stroke="#a86a12", stroke_width="2", stroke_opacity="0.6"))
    doc.add(path(star(c, c + 2, 30, 13), fill="#b8740f", fill_opacity="0.6"))
    doc.add(path(star(c, c, 30, 13), fill=doc.lin([(0, "#fffbe0"), (1, "#f2b52e")]), stroke="#c98412",
                 stroke_width="1.5", stroke_linejoin="round"))
    doc.add(path(f"M{c - 38} {c - 18}A44 44 0 0 1 {c + 18} {c - 40}", fill="none", stroke="#ffffff",
                 stroke_opacity="0.75", stroke_width="5", stroke_linecap="round"))
    return doc


CHIP_COLORS = {"red": "#d7263a", "blue": "#2366d1", "green": "#1f9a57", "black": "#24242c", "purple": "#7b3fd0",
               "orange": "#f08a24"}


def chip3d(doc, x, y, r, color, thick=None):
    """One chip seen from slightly above: side band with edge spots, top face."""
    t = thick if thick is not None else r * 0.22
    ry = r * 0.5
    col = CHIP_COLORS[color]
    out = [path(f"M{num(x - r)} {num(y)}V{num(y + t)}A{num(r)} {num(ry)} 0 0 0 {num(x + r)} {num(y + t)}V{num(y)}Z",
                fill=doc.lin([(0, shade(col, 0.55)), (0.5, shade(col, 0.85)), (1, shade(col, 0.5))], x1=0, y1=0, x2=1,
                             y2=0))]
    for a in (35, 90, 145):
        ca0, ca1 = math.cos(math.radians(a - 11)), math.cos(math.radians(a + 11))
        sa0, sa1 = math.sin(math.radians(a - 11)), math.sin(math.radians(a + 11))
        x0, x1 = x + r * ca0, x + r * ca1
        out.append(path(f"M{num(x0)} {num(y + ry * sa0)}L{num(x1)} {num(y + ry * sa1)}L{num(x1)} {num(y + t + ry * sa1)}"
                        f"L{num(x0)} {num(y + t + ry * sa0)}Z", fill="#ffffff", fill_opacity="0.92"))
    out.append(ellipse(x, y, r, ry, fill=doc.rad([(0, shade(col, 1.3)), (1, col)], cx=0.4, cy=0.3, r=0.7)))
    spots = []
    for i in range(6):
        a0, a1 = math.radians(i * 60 - 12), math.radians(i * 60 + 12)
        ro, ri = 0.97, 0.74
        spots.append(f"M{num(x + r * ro * math.cos(a0))} {num(y + ry * ro * math.sin(a0))}"
                     f"A{num(r * ro)} {num(ry * ro)} 0 0 1 {num(x + r * ro * math.cos(a1))} {num(y + ry * ro * math.sin(a1))}"
                     f"L{num(x + r * ri * math.cos(a1))} {num(y + ry * ri * math.sin(a1))}"
                     f"A{num(r * ri)} {num(ry * ri)} 0 0 0 {num(x + r * ri * math.cos(a0))} {num(y + ry * ri * math.sin(a0))}Z")
    out.append(path("".join(spots), fill="#ffffff", fill_opacity="0.92"))
    out.append(ellipse(x, y, r * 0.6, ry * 0.6, fill="none", stroke="#ffffff", stroke_opacity="0.7",
                       stroke_width=num(r * 0.05), stroke_dasharray=f"{num(r * 0.12)} {num(r * 0.1)}"))
    return out


STACKS = {
    "small": [(80, [("red", 0), ("red", 1), ("red", -1)])],
    "medium": [(80, [("blue", 0), ("red", 1), ("blue", -1), ("green", 1), ("red", 0), ("blue", -1)])],
    "large": [(52, [("black", 0), ("red", 1), ("black", -1), ("red", 0), ("black", 1), ("red", -1), ("black", 0),
                    ("red", 1)]),
              (110, [("green", 0), ("blue", -1), ("green", 1), ("blue", 0), ("green", -1)])],
    "huge": [(40, [("purple", 0), ("black", 1), ("purple", -1), ("black", 0), ("purple", 1), ("black", -1),
                   ("purple", 0), ("black", 1), ("purple", 0)]),
             (120, [("orange", 0), ("red", -1), ("orange", 1), ("red", 0), ("orange", -1), ("red", 1), ("orange", 0)]),
             (80, [("blue", 0), ("green", 1), ("blue", -1), ("green", 0), ("blue", 1), ("green", -1), ("blue", 0),
                   ("green", 1), ("blue", -1), ("green", 0), ("blue", 1)])],
}


def chip_stack(name):
    doc = Doc(160, 160)
    r = 34
    step = r * 0.24
    base = 140
    cols = STACKS[name]
    # draw back columns first (the tallest/centre column last reads as the front)
    for x, chips in cols:
        doc.add(ellipse(x, base + r * 0.3, r * 1.15, r * 0.45, fill="#000000", fill_opacity="0.28"))
    for x, chips in cols:
        for k, (color, jitter) in enumerate(chips):
            doc.add(chip3d(doc, x + jitter * 1.6, base - k * step, r, color))
    return doc


# ----------------------------------------------------------------------------

BADGES = {
    # name: (label, top colour, bottom colour)
    "bet": ("BET", "#ffc04a", "#e06a0c"),
    "call": ("CALL", "#52b4ff", "#1f5fd0"),
    "raise": ("RAISE", "#5ee07a", "#17913a"),
    "fold": ("FOLD", "#aab2be", "#59616f"),
    "smallblind": ("SB", "#c18cff", "#6a36cc"),
    "bigblind": ("BB", "#ff7a98", "#cc2450"),
}


def badge(name):
    label, top, bot = BADGES[name]
    doc = Doc(180, 64)
    doc.add(path(stadium(4, 8, 172, 52), fill="#000000", fill_opacity="0.3"))
    doc.add(path(stadium(4, 4, 172, 52), fill="#ffffff"))
    doc.add(path(stadium(8, 8, 164, 44), fill=doc.lin([(0, top), (1, bot)])))
    doc.add(path(f"M26 14H154", stroke="#ffffff", stroke_opacity="0.45", stroke_width="5", stroke_linecap="round"))
    doc.add(lettering(label, 90, 43, 24, fill="#ffffff", outline=shade(bot, 0.6), outline_w=3, weight=0.22, track=0.14))
    return doc


# ----------------------------------------------------------------------------
# Slot symbols, 200 x 200

def glossy_shape(doc, d, top, bot, outline="#ffffff", ow=8, transform=None):
    out = [path(d, fill="#000000", fill_opacity="0.3", transform=f"translate(0 6) {transform or ''}".strip(),
                stroke="#000000", stroke_opacity="0.3", stroke_width=num(ow), stroke_linejoin="round")]
    out.append(path(d, fill="none", stroke=outline, stroke_width=num(ow), stroke_linejoin="round", transform=transform))
    out.append(path(d, fill=doc.lin([(0, top), (1, bot)]), transform=transform))
    return out


def suit_symbol(suit, top, bot):
    doc = Doc(200, 200)
    tf = "translate(100 104) scale(1.5) translate(-50 -50)"
    doc.add(glossy_shape(doc, SUIT_D[suit], top, bot, ow=6, transform=tf))
    doc.add(ellipse(78, 66, 22, 12, fill="#ffffff", fill_opacity="0.45", transform="rotate(-30 78 66)"))
    doc.add(circle(66, 86, 5, fill="#ffffff", fill_opacity="0.6"))
    return doc


def slot_seven():
    doc = Doc(200, 200)
    d = "M46 34H156V58C128 88 110 124 104 172H68C72 128 92 92 118 64H46Z"
    doc.add(glossy_shape(doc, d, "#ff5a5a", "#b3121f", outline="#ffd75e", ow=12))
    doc.add(path(d, fill="none", stroke="#7a0a12", stroke_width="2", stroke_linejoin="round"))
    doc.add(path("M54 42H148", stroke="#ffffff", stroke_opacity="0.5", stroke_width="6", stroke_linecap="round"))
    doc.add(path(star(156, 150, 14, 5, 4), fill="#fff6c4"))
    return doc


def slot_bar():
    doc = Doc(200, 200)
    doc.add(path(rrect(18, 66, 164, 72, 16), fill="#000000", fill_opacity="0.3", transform="translate(0 6)"))
    doc.add(path(rrect(18, 66, 164, 72, 16), fill=doc.lin(GOLD)))
    doc.add(path(rrect(26, 74, 148, 56, 10), fill=doc.lin([(0, "#3a3a48"), (1, "#0e0e14")])))
    doc.add(lettering("BAR", 100, 118, 34, fill="#ffffff", outline="#b3121f", outline_w=3, weight=0.24, track=0.2))
    doc.add(path("M36 80H164", stroke="#ffffff", stroke_opacity="0.25", stroke_width="4", stroke_linecap="round"))
    for y in (44, 160):
        doc.add(path(rrect(48, y - 8, 104, 16, 8), fill=doc.lin([(0, "#ff6b6b"), (1, "#b3121f")]), stroke="#ffd75e",
                     stroke_width="3"))
    return doc


def slot_ushape():
    """A lucky horseshoe, open end up."""
    doc = Doc(200, 200)
    d = ("M36 44C36 36 42 30 50 30H66C74 30 80 36 80 44V104C80 118 88 130 100 130C112 130 120 118 120 104V44"
         "C120 36 126 30 134 30H150C158 30 164 36 164 44V106C164 146 136 172 100 172C64 172 36 146 36 106Z")
    doc.add(glossy_shape(doc, d, "#fff0a8", "#c98a18", outline="#ffffff", ow=6))
    doc.add(path(d, fill="none", stroke="#8a5510", stroke_width="2"))
    for x, y in ((58, 52), (58, 80), (62, 110), (142, 52), (142, 80), (138, 110), (80, 146), (120, 146)):
        doc.add(ellipse(x, y, 4.5, 6, fill="#6e430b"))
        doc.add(circle(x - 1, y - 2, 1.8, fill="#ffffff", fill_opacity="0.5"))
    doc.add(path("M46 44V104C46 118 50 128 56 136", fill="none", stroke="#ffffff", stroke_opacity="0.6",
                 stroke_width="5", stroke_linecap="round"))
    doc.add(path(star(166, 168, 13, 4.5, 4), fill="#fff6c4"))
    doc.add(path(star(30, 156, 9, 3, 4), fill="#fff6c4"))
    return doc


def slot_apple():
    doc = Doc(200, 200)
    d = ("M100 62C86 50 56 48 42 70C26 96 38 142 62 164C74 176 88 176 100 168C112 176 126 176 138 164"
         "C162 142 174 96 158 70C144 48 114 50 100 62Z")
    doc.add(glossy_shape(doc, d, "#ff5a5a", "#a3121f", outline="#ffffff", ow=6))
    doc.add(path("M100 64C100 50 104 36 112 26", fill="none", stroke="#6b3f1e", stroke_width="7", stroke_linecap="round"))
    doc.add(path("M108 46C120 28 144 24 158 30C150 48 128 56 108 46Z", fill=doc.lin([(0, "#8fe36a"), (1, "#2f8f2a")]),
                 stroke="#ffffff", stroke_width="3"))
    doc.add(ellipse(66, 92, 14, 24, fill="#ffffff", fill_opacity="0.45", transform="rotate(20 66 92)"))
    return doc


def slot_symbol(name):
    if name == "bar":
        return slot_bar()
    if name == "seven":
        return slot_seven()
    if name == "ushape":
        return slot_ushape()
    if name == "apple":
        return slot_apple()
    colours = {"spade": ("spades", "#4a5a8a", "#141a30"), "heart": ("hearts", "#ff6b7d", "#b3121f"),
               "diamond": ("diamonds", "#ffb347", "#e0501c"), "club": ("clubs", "#5ee07a", "#17703a")}
    suit, top, bot = colours[name]
    return suit_symbol(suit, top, bot)


# ----------------------------------------------------------------------------
# Daily reward tiles, 160 x 200

def daily(kind):
    doc = Doc(160, 200)
    if kind == "canclaim":
        border, top, bot = "#fff3b0", "#ffcf45", "#e07a12"
    elif kind == "completed":
        border, top, bot = "#a7d9c8", "#4fa88c", "#2a6b58"
    else:
        border, top, bot = "#7c86c4", "#3d4582", "#1f2452"
    doc.add(path(rrect(4, 8, 152, 188, 20), fill="#000000", fill_opacity="0.3"))
    doc.add(path(rrect(4, 4, 152, 188, 20), fill=border))
    doc.add(path(rrect(9, 9, 142, 178, 16), fill=doc.lin([(0, top), (1, bot)])))
    if kind == "canclaim":
        rays = []
        for i in range(16):
            a0, a1 = math.radians(i * 22.5), math.radians(i * 22.5 + 9)
            rays.append(f"M80 104L{num(80 + 64 * math.cos(a0))} {num(104 + 64 * math.sin(a0))}"
                        f"L{num(80 + 64 * math.cos(a1))} {num(104 + 64 * math.sin(a1))}Z")
        doc.add(path("".join(rays), fill="#fff6c4", fill_opacity="0.35"))
        doc.add(circle(80, 104, 44, fill=doc.rad([(0, "#ffffff", 0.7), (1, "#ffffff", 0)])))
        for x, y, r in ((30, 40, 7), (132, 60, 5), (120, 160, 6), (36, 150, 5)):
            doc.add(path(star(x, y, r, r * 0.3, 4), fill="#ffffff", fill_opacity="0.9"))
    elif kind == "completed":
        doc.add(circle(80, 104, 46, fill="#ffffff", fill_opacity="0.10"))
        doc.add(path(rrect(9, 9, 142, 178, 16), fill="#0a2a22", fill_opacity="0.18"))
    else:
        lines = []
        for k in range(-200, 200, 16):
            x0, y0, x1, y1 = 9 + k, 187, 9 + k + 178, 9
            # keep each diagonal inside the tile by clipping its ends
            t0 = max(0.0, (9 - x0) / (x1 - x0)) if x1 != x0 else 0
            t1 = min(1.0, (151 - x0) / (x1 - x0)) if x1 != x0 else 1
            if t1 <= t0:
                continue
            ax, ay = x0 + (x1 - x0) * t0, y0 + (y1 - y0) * t0
            bx, by = x0 + (x1 - x0) * t1, y0 + (y1 - y0) * t1
            lines.append(f"M{num(ax)} {num(ay)}L{num(bx)} {num(by)}")
        doc.add(path("".join(lines), stroke="#ffffff", stroke_opacity="0.05", stroke_width="6"))
    doc.add(path("M24 16H136", stroke="#ffffff", stroke_opacity="0.4", stroke_width="4", stroke_linecap="round"))
    return doc


def generate(root, catalogue):
    for sub in ("chips", "badges", "slots", "daily"):
        os.makedirs(os.path.join(root, sub), exist_ok=True)
    coin().save(os.path.join(root, catalogue["chips"]["coin"]))
    for st in catalogue["chips"]["stacks"]:
        chip_stack(st["name"]).save(os.path.join(root, st["file"]))
    for b in catalogue["badges"]:
        badge(b["name"]).save(os.path.join(root, b["file"]))
    for s in catalogue["slots"]:
        slot_symbol(s["name"]).save(os.path.join(root, s["file"]))
    for kind, rel in catalogue["daily"].items():
        daily(kind).save(os.path.join(root, rel))
