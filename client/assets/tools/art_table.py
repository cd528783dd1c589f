"""Table pictures, the felt, the screen backgrounds, the dealer button and the
turn-timer ring."""

import math
import os

from svgkit import (Doc, circle, ellipse, g, lettering, num, path, rect, ring, rrect, stadium, star,
                    suit_shape, text_d)
from art_items import chip3d

TW, TH = 1200, 620

THEMES = [
    # felt centre, felt edge, rail top, rail bottom, track (inner trim), track dark, line colour
    dict(felt=("#33b36a", "#157a3f", "#0a4a25"), rail=("#6b3f26", "#3a1f10", "#1c0d05"),
         track=("#d9a85a", "#8a5a24"), stitch="#e8c9a0"),
    dict(felt=("#3a8fe0", "#1b5cae", "#0c3470"), rail=("#3a3a44", "#1c1c22", "#0a0a0e"),
         track=("#ffe08a", "#a8741e"), stitch="#c9ccd6"),
    dict(felt=("#d4434e", "#9c1f2d", "#5c0d17"), rail=("#4a2a1a", "#28140a", "#120804"),
         track=("#f2cf7a", "#9a6a1c"), stitch="#e8c9a0"),
]


def table(theme):
    t = THEMES[theme]
    doc = Doc(TW, TH)
    x0, y0, w, h = 24, 22, TW - 48, TH - 60
    # shadow on the floor
    for i in range(6):
        gr = 4 + i * 5
        doc.add(path(stadium(x0 - gr, y0 + 14 - gr, w + 2 * gr, h + 2 * gr), fill="#000000", fill_opacity="0.07"))
    # padded rail
    rail = doc.lin([(0, t["rail"][0]), (0.45, t["rail"][1]), (1, t["rail"][2])])
    doc.add(path(stadium(x0, y0, w, h), fill=rail))
    doc.add(path(stadium(x0 + 3, y0 + 3, w - 6, h - 6), fill="none", stroke="#ffffff", stroke_opacity="0.12",
                 stroke_width="3"))
    doc.add(path(stadium(x0 + 22, y0 + 22, w - 44, h - 44), fill="none", stroke=t["stitch"], stroke_opacity="0.45",
                 stroke_width="2", stroke_dasharray="9 7"))
    # padded look: light from above on the rail, shade below
    doc.add(path(stadium(x0 + 10, y0 + 9, w - 20, h - 20), fill="none", stroke_width="12",
                 stroke=doc.lin([(0, "#ffffff", 0.22), (0.3, "#ffffff", 0), (0.75, "#000000", 0), (1, "#000000", 0.25)])))
    # racetrack trim
    tx0, ty0, tw, th = x0 + 46, y0 + 46, w - 92, h - 92
    doc.add(path(stadium(tx0, ty0, tw, th), fill=doc.lin([(0, t["track"][0]), (1, t["track"][1])])))
    doc.add(path(stadium(tx0 + 2, ty0 + 2, tw - 4, th - 4), fill="none", stroke="#ffffff", stroke_opacity="0.4",
                 stroke_width="1.5"))
    # felt
    fx0, fy0, fw, fh = tx0 + 14, ty0 + 14, tw - 28, th - 28
    felt = doc.rad([(0, t["felt"][0]), (0.65, t["felt"][1]), (1, t["felt"][2])], cx=0.5, cy=0.45, r=0.62)
    doc.add(path(stadium(fx0, fy0, fw, fh), fill=felt))
    # inner shadow along the felt edge
    for i in range(5):
        doc.add(path(stadium(fx0 + i * 2.5, fy0 + i * 2.5, fw - i * 5, fh - i * 5), fill="none", stroke="#000000",
                     stroke_opacity=num(0.16 - i * 0.03), stroke_width="3"))
    # betting line
    doc.add(path(stadium(fx0 + 60, fy0 + 56, fw - 120, fh - 112), fill="none", stroke="#ffffff",
                 stroke_opacity="0.16", stroke_width="3"))
    doc.add(path(stadium(fx0 + 68, fy0 + 64, fw - 136, fh - 128), fill="none", stroke="#ffffff",
                 stroke_opacity="0.07", stroke_width="1.5"))
    # watermark in the middle
    cx, cy = TW / 2, y0 + h / 2
    d, sw = text_d("Felt", cx, cy + 40, 110, weight=0.27, track=0.1)
    doc.add(path(d, fill="none", stroke="#ffffff", stroke_opacity="0.05", stroke_width=num(sw),
                 stroke_linecap="round", stroke_linejoin="round"))
    for i, s in enumerate(("clubs", "diamonds", "hearts", "spades")):
        doc.add(suit_shape(s, cx - 75 + i * 50, cy + 80, 26, "#ffffff", fill_opacity="0.06"))
    return doc


def felt():
    doc = Doc(512, 512)
    doc.add(rect(0, 0, 512, 512, fill=doc.rad([(0, "#2aa860"), (0.7, "#17803f"), (1, "#0e5d2e")], r=0.75)))
    lines = []
    for k in range(-512, 512, 8):
        lines.append(f"M{k} 0L{k + 512} 512")
    doc.add(path("".join(lines), stroke="#ffffff", stroke_opacity="0.035", stroke_width="1"))
    lines = []
    for k in range(0, 1024, 8):
        lines.append(f"M{k} 0L{k - 512} 512")
    doc.add(path("".join(lines), stroke="#000000", stroke_opacity="0.04", stroke_width="1"))
    return doc


# ----------------------------------------------------------------------------
# Screen backgrounds, 1280 x 720

BW, BH = 1280, 720


def rays(doc, cx, cy, n, length, color, opacity, spin=0):
    d = []
    for i in range(n):
        a0 = math.radians(spin + i * 360 / n)
        a1 = math.radians(spin + (i + 0.5) * 360 / n)
        d.append(f"M{num(cx)} {num(cy)}L{num(cx + length * math.cos(a0))} {num(cy + length * math.sin(a0))}"
                 f"L{num(cx + length * math.cos(a1))} {num(cy + length * math.sin(a1))}Z")
    return path("".join(d), fill=color, fill_opacity=num(opacity))


def sparkles(doc, pts, color="#fff3c0"):
    out = []
    for x, y, r, o in pts:
        out.append(path(star(x, y, r, r * 0.28, 4), fill=color, fill_opacity=num(o)))
    return out


def lcg(seed):
    state = [seed & 0xFFFFFFFF]

    def rnd():
        state[0] = (1664525 * state[0] + 1013904223) & 0xFFFFFFFF
        return state[0] / 4294967296.0
    return rnd


def scattered_suits(doc, rnd, count, size_range, opacity_range, color="#ffffff"):
    out = []
    suits = ["clubs", "diamonds", "hearts", "spades"]
    for i in range(count):
        x, y = rnd() * BW, rnd() * BH
        s = size_range[0] + rnd() * (size_range[1] - size_range[0])
        o = opacity_range[0] + rnd() * (opacity_range[1] - opacity_range[0])
        out.append(suit_shape(suits[i % 4], x, y, s, color, rot=(rnd() - 0.5) * 60, fill_opacity=num(o)))
    return out


def bg_splash():
    doc = Doc(BW, BH)
    doc.add(rect(0, 0, BW, BH, fill=doc.rad([(0, "#2fc274"), (0.45, "#128047"), (1, "#04331b")], cx=0.5, cy=0.45,
                                            r=0.75)))
    doc.add(rays(doc, BW / 2, BH * 0.45, 24, 1100, "#fff6c0", 0.06))
    doc.add(circle(BW / 2, BH * 0.45, 380, fill=doc.rad([(0, "#fff1b0", 0.35), (0.5, "#fff1b0", 0.12),
                                                          (1, "#fff1b0", 0)])))
    rnd = lcg(7)
    doc.add(scattered_suits(doc, rnd, 26, (30, 90), (0.04, 0.09)))
    doc.add(sparkles(doc, [(rnd() * BW, rnd() * BH, 6 + rnd() * 10, 0.35 + rnd() * 0.4) for _ in range(28)]))
    doc.add(rect(0, 0, BW, BH, fill=doc.rad([(0.6, "#000000", 0), (1, "#000000", 0.45)], r=0.75)))
    return doc


def mini_card(doc, x, y, rot, suit, label):
    red = suit in ("hearts", "diamonds")
    ink = "#c81f2c" if red else "#1b1b24"
    items = [path(rrect(-62, -86, 124, 172, 12), fill="#000000", fill_opacity="0.25", transform="translate(5 7)"),
             path(rrect(-62, -86, 124, 172, 12), fill=doc.lin([(0, "#ffffff"), (1, "#ece8de")]), stroke="#bdb7aa",
                  stroke_width="1.5"),
             suit_shape(suit, 0, 8, 70, ink)]
    items += lettering(label, -40, -50, 26, fill=ink, weight=0.2)
    items.append(suit_shape(suit, -40, -30, 16, ink))
    return g(items, transform=f"translate({num(x)} {num(y)}) rotate({num(rot)}) translate(0 -110)")


def bg_login():
    doc = Doc(BW, BH)
    doc.add(rect(0, 0, BW, BH, fill=doc.lin([(0, "#0f5b3a"), (0.55, "#0b3f2e"), (1, "#062420")], x1=0, y1=0, x2=1,
                                            y2=1)))
    doc.add(circle(BW * 0.5, BH * 0.42, 520, fill=doc.rad([(0, "#3fd18a", 0.35), (1, "#3fd18a", 0)])))
    rnd = lcg(11)
    doc.add(scattered_suits(doc, rnd, 22, (40, 120), (0.03, 0.07)))
    # a fan of cards at the lower left, chips at the lower right
    for i, (suit, lab) in enumerate((("spades", "A"), ("hearts", "K"), ("clubs", "Q"), ("diamonds", "J"))):
        doc.add(mini_card(doc, 190, 760, -33 + i * 15, suit, lab))
    for x, base, r, colours in ((1075, 660, 46, ["red", "red", "black", "red", "red", "red"]),
                                (1180, 620, 42, ["blue", "green", "blue", "blue", "green", "blue", "blue", "blue"]),
                                (1160, 700, 40, ["black", "black", "purple"])):
        doc.add(ellipse(x, base + r * 0.3, r * 1.15, r * 0.45, fill="#000000", fill_opacity="0.3"))
        for k, col in enumerate(colours):
            doc.add(chip3d(doc, x + (k % 3 - 1) * 1.5, base - k * r * 0.24, r, col))
    doc.add(sparkles(doc, [(rnd() * BW, rnd() * BH * 0.7, 5 + rnd() * 8, 0.3 + rnd() * 0.4) for _ in range(22)]))
    doc.add(rect(0, 0, BW, BH, fill=doc.rad([(0.55, "#000000", 0), (1, "#000000", 0.5)], r=0.75)))
    return doc


def bg_menu():
    doc = Doc(BW, BH)
    doc.add(rect(0, 0, BW, BH, fill=doc.lin([(0, "#3a1f7a"), (0.5, "#24246e"), (1, "#0d3a5e")], x1=0, y1=0, x2=1,
                                            y2=1)))
    doc.add(rays(doc, BW / 2, -120, 30, 1500, "#ffffff", 0.035, spin=5))
    rnd = lcg(23)
    for _ in range(34):
        x, y, r = rnd() * BW, rnd() * BH, 10 + rnd() * 60
        col = ("#ffd36e", "#ff7ad0", "#7ae0ff")[int(rnd() * 3)]
        doc.add(circle(x, y, r, fill=col, fill_opacity=num(0.04 + rnd() * 0.06)))
    # soft floor glow and a gold horizon line
    doc.add(ellipse(BW / 2, BH + 60, 900, 260, fill=doc.rad([(0, "#ffcf5a", 0.28), (1, "#ffcf5a", 0)])))
    doc.add(path(f"M0 {BH - 118}Q{BW / 2} {BH - 170} {BW} {BH - 118}", fill="none", stroke="#ffd36e",
                 stroke_opacity="0.18", stroke_width="3"))
    doc.add(sparkles(doc, [(rnd() * BW, rnd() * BH, 4 + rnd() * 9, 0.3 + rnd() * 0.5) for _ in range(30)]))
    doc.add(rect(0, 0, BW, BH, fill=doc.rad([(0.6, "#000000", 0), (1, "#000000", 0.4)], r=0.75)))
    return doc


def bg_game():
    doc = Doc(BW, BH)
    doc.add(rect(0, 0, BW, BH, fill=doc.rad([(0, "#23483e"), (0.55, "#12261f"), (1, "#060c0a")], cx=0.5, cy=0.52,
                                            r=0.72)))
    # art-deco fan on the back wall
    doc.add(rays(doc, BW / 2, BH * 1.05, 40, 1300, "#e8c877", 0.035, spin=180))
    for r in (420, 560, 700):
        doc.add(path(f"M{BW / 2 - r} {BH * 1.05}A{r} {r} 0 0 1 {BW / 2 + r} {BH * 1.05}", fill="none",
                     stroke="#e8c877", stroke_opacity="0.06", stroke_width="3"))
    # overhead lamp glow
    doc.add(ellipse(BW / 2, BH * 0.5, 700, 330, fill=doc.rad([(0, "#fff4d0", 0.12), (1, "#fff4d0", 0)])))
    doc.add(rect(0, 0, BW, BH, fill=doc.rad([(0.5, "#000000", 0), (1, "#000000", 0.55)], r=0.72)))
    return doc


# ----------------------------------------------------------------------------

def dealer():
    doc = Doc(128, 128)
    doc.add(ellipse(64, 70, 58, 56, fill="#000000", fill_opacity="0.3"))
    doc.add(circle(64, 64, 58, fill=doc.lin([(0, "#ffffff"), (1, "#cfc9bd")])))
    doc.add(circle(64, 64, 50, fill=doc.rad([(0, "#ffffff"), (0.8, "#f4f1ea"), (1, "#e2ddd2")], cx=0.4, cy=0.35),
                   stroke=doc.lin([(0, "#fbe08a"), (1, "#a8741e")]), stroke_width="4"))
    doc.add(circle(64, 64, 43, fill="none", stroke="#c9a24a", stroke_width="1.2", stroke_dasharray="4 4"))
    doc.add(lettering("D", 64, 88, 48, fill="#1b1b24", weight=0.26))
    doc.add(path("M26 40A44 44 0 0 1 100 34", fill="none", stroke="#ffffff", stroke_opacity="0.8", stroke_width="4",
                 stroke_linecap="round"))
    return doc


def timer_ring():
    """Matches the frame box (320): a glowing ring just outside the frames."""
    doc = Doc(320, 320)
    c = 160
    for i, o in enumerate((0.10, 0.16, 0.24)):
        doc.add(path(ring(c, c, 158 - i * 2, 140 + i * 2), fill="#9dff6a", fill_opacity=num(o), fill_rule="evenodd"))
    doc.add(path(ring(c, c, 153, 145), fill=doc.lin([(0, "#e6ff7a"), (0.5, "#57e04a"), (1, "#1fa83a")]),
                 fill_rule="evenodd"))
    doc.add(circle(c, c, 151.5, fill="none", stroke="#ffffff", stroke_opacity="0.6", stroke_width="1.2"))
    return doc


def generate(root, catalogue):
    os.makedirs(os.path.join(root, "table"), exist_ok=True)
    tcat = catalogue["table"]
    if len(tcat["tables"]) > len(THEMES):
        raise SystemExit("more tables listed than designed")
    for i, rel in enumerate(tcat["tables"]):
        table(i).save(os.path.join(root, rel))
    felt().save(os.path.join(root, tcat["felt"]))
    dealer().save(os.path.join(root, tcat["dealer"]))
    timer_ring().save(os.path.join(root, tcat["timer_ring"]))
    makers = {"splash": bg_splash, "login": bg_login, "menu": bg_menu, "game": bg_game}
    for name, rel in catalogue["backgrounds"].items():
        makers[name]().save(os.path.join(root, rel))
