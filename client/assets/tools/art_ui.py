"""Panel, button and widget pictures. Pictures meant to be stretched keep their
ornament inside the corners, so they scale as nine-patches (BorderImage); the
catalogue's "ui_borders" gives each one's border width in picture units."""

import math
import os

from svgkit import Doc, circle, ellipse, lettering, num, path, rrect, stadium, star, suit_shape

GOLD = [(0, "#fff6c4"), (0.35, "#ffd75e"), (0.65, "#e9a825"), (1, "#a86a12")]


def shade(hex_color, k):
    r, gg, b = (int(hex_color[i:i + 2], 16) for i in (1, 3, 5))
    if k <= 1:
        return "#%02x%02x%02x" % (int(r * k), int(gg * k), int(b * k))
    k -= 1
    return "#%02x%02x%02x" % (int(r + (255 - r) * k), int(gg + (255 - gg) * k), int(b + (255 - b) * k))


def panel():
    doc = Doc(800, 520)
    doc.add(path(rrect(6, 12, 788, 502, 40), fill="#000000", fill_opacity="0.35"))
    doc.add(path(rrect(6, 6, 788, 502, 40), fill=doc.lin(GOLD)))
    doc.add(path(rrect(13, 13, 774, 488, 34), fill=doc.lin([(0, "#2c3a72"), (0.5, "#1e2856"), (1, "#141a3a")])))
    doc.add(path(rrect(22, 22, 756, 470, 28), fill="none", stroke="#ffd75e", stroke_opacity="0.35", stroke_width="2"))
    doc.add(path(rrect(13, 13, 774, 60, 34), fill="#ffffff", fill_opacity="0.05"))
    return doc


def title_ribbon():
    doc = Doc(520, 96)
    red = doc.lin([(0, "#ff5a6a"), (0.5, "#d7263a"), (1, "#8e0f1d")])
    doc.add(path("M4 30H70L58 52L70 76H4L20 52Z", fill="#7d0e1f"))
    doc.add(path("M516 30H450L462 52L450 76H516L500 52Z", fill="#7d0e1f"))
    doc.add(path("M48 18H472V70H48Z", fill="#000000", fill_opacity="0.3", transform="translate(0 5)"))
    doc.add(path("M48 14H472V70H48Z", fill=red, stroke=doc.lin(GOLD), stroke_width="4"))
    doc.add(path("M56 24H464", stroke="#ffffff", stroke_opacity="0.35", stroke_width="3", stroke_linecap="round"))
    doc.add(path("M48 70L70 84V70ZM472 70L450 84V70Z", fill="#5a0812"))
    return doc


BUTTONS = {
    "green": ("#7ef07a", "#23a83c", "#147028"),
    "gold": ("#fff0a0", "#f2b730", "#a86a12"),
    "red": ("#ff8a8a", "#e0303f", "#8e0f1d"),
    "blue": ("#8fd0ff", "#2f7ee0", "#1a4a9a"),
    "grey": ("#d6dae2", "#8a93a4", "#545c6b"),
}


def button(kind):
    top, mid, dark = BUTTONS[kind]
    doc = Doc(240, 80)
    doc.add(path(rrect(4, 8, 232, 70, 24), fill="#000000", fill_opacity="0.3"))
    doc.add(path(rrect(4, 6, 232, 68, 24), fill=dark))
    doc.add(path(rrect(4, 2, 232, 66, 24), fill=doc.lin([(0, top), (0.5, mid), (1, shade(mid, 0.85))])))
    doc.add(path(rrect(12, 7, 216, 24, 12), fill="#ffffff", fill_opacity="0.28"))
    doc.add(path(rrect(4.75, 2.75, 230.5, 64.5, 23.25), fill="none", stroke=shade(dark, 0.8), stroke_width="1.5"))
    return doc


def tab(on):
    doc = Doc(220, 64)
    d = "M4 64V22C4 11 12 4 24 4H196C208 4 216 11 216 22V64Z"
    if on:
        doc.add(path(d, fill=doc.lin(GOLD)))
        doc.add(path("M10 64V24C10 15 16 10 26 10H194C204 10 210 15 210 24V64Z",
                     fill=doc.lin([(0, "#ffe27a"), (1, "#e89a1c")])))
        doc.add(path("M24 16H196", stroke="#ffffff", stroke_opacity="0.5", stroke_width="4", stroke_linecap="round"))
    else:
        doc.add(path(d, fill="#0e1430", fill_opacity="0.85"))
        doc.add(path("M10 64V24C10 15 16 10 26 10H194C204 10 210 15 210 24V64Z", fill="#2a3566"))
        doc.add(path("M24 16H196", stroke="#ffffff", stroke_opacity="0.12", stroke_width="4", stroke_linecap="round"))
    return doc


def toast():
    doc = Doc(640, 80)
    doc.add(path(stadium(4, 6, 632, 70), fill="#000000", fill_opacity="0.3"))
    doc.add(path(stadium(4, 4, 632, 70), fill="#0b0f1e", fill_opacity="0.86", stroke=doc.lin(GOLD),
                 stroke_width="2.5"))
    return doc


def input_field():
    doc = Doc(480, 72)
    doc.add(path(rrect(2, 2, 476, 68, 18), fill="#0b1030", fill_opacity="0.6"))
    doc.add(path(rrect(5, 5, 470, 62, 15), fill=doc.lin([(0, "#e8ebf2"), (0.2, "#ffffff"), (1, "#f6f7fb")])))
    doc.add(path(rrect(5, 5, 470, 62, 15), fill="none", stroke="#9aa3b8", stroke_width="1.5"))
    doc.add(path("M20 9H460", stroke="#000000", stroke_opacity="0.08", stroke_width="4", stroke_linecap="round"))
    return doc


def bar(w, h, fill_kind):
    doc = Doc(w, h)
    if fill_kind == "track":
        doc.add(path(stadium(1, 1, w - 2, h - 2), fill="#0b1030", fill_opacity="0.75", stroke="#000000",
                     stroke_opacity="0.4", stroke_width="1.5"))
        doc.add(path(f"M{h / 2} {h * 0.3}H{w - h / 2}", stroke="#000000", stroke_opacity="0.35",
                     stroke_width=num(h * 0.2), stroke_linecap="round"))
    else:
        cols = ("#9dff7a", "#3cc43a", "#1c8a2a") if fill_kind == "green" else ("#fff0a0", "#ffc23a", "#d07a10")
        doc.add(path(stadium(2, 2, w - 4, h - 4), fill=doc.lin([(0, cols[0]), (0.5, cols[1]), (1, cols[2])])))
        doc.add(path(f"M{h / 2} {h * 0.32}H{w - h / 2}", stroke="#ffffff", stroke_opacity="0.45",
                     stroke_width=num(h * 0.16), stroke_linecap="round"))
    return doc


def knob():
    doc = Doc(56, 56)
    doc.add(circle(28, 30, 25, fill="#000000", fill_opacity="0.35"))
    doc.add(circle(28, 28, 25, fill=doc.lin(GOLD)))
    doc.add(circle(28, 28, 19, fill=doc.rad([(0, "#fffbe0"), (1, "#f2b52e")], cx=0.4, cy=0.35)))
    for dx in (-6, 0, 6):
        doc.add(path(f"M{28 + dx} 21V35", stroke="#a86a12", stroke_width="2.5", stroke_linecap="round",
                     stroke_opacity="0.7"))
    return doc


def toggle(on):
    doc = Doc(120, 60)
    body = doc.lin([(0, "#4fd86a"), (1, "#1c8a34")]) if on else doc.lin([(0, "#5b6375"), (1, "#394052")])
    doc.add(path(stadium(2, 4, 116, 54), fill="#000000", fill_opacity="0.3"))
    doc.add(path(stadium(2, 2, 116, 54), fill=body, stroke="#ffffff", stroke_opacity="0.6", stroke_width="2"))
    x = 91 if on else 29
    doc.add(circle(x, 31, 22, fill="#000000", fill_opacity="0.25"))
    doc.add(circle(x, 29, 22, fill=doc.lin([(0, "#ffffff"), (1, "#d9dde6")])))
    if on:
        doc.add(path("M24 29L31 36L44 22", fill="none", stroke="#ffffff", stroke_width="5", stroke_linecap="round",
                     stroke_linejoin="round"))
    else:
        doc.add(path("M76 22L90 36M90 22L76 36", fill="none", stroke="#c9ceda", stroke_width="4.5",
                     stroke_linecap="round"))
    return doc


def day_ribbon():
    """Light grey so that a tint colours it."""
    doc = Doc(150, 44)
    doc.add(path("M2 8H22L16 22L22 36H2L8 22Z", fill="#9aa0aa"))
    doc.add(path("M148 8H128L134 22L128 36H148L142 22Z", fill="#9aa0aa"))
    doc.add(path("M14 4H136V36H14Z", fill=doc.lin([(0, "#ffffff"), (1, "#c9ced8")]), stroke="#ffffff",
                 stroke_width="2"))
    doc.add(path("M14 36L22 42V36ZM136 36L128 42V36Z", fill="#7a808a"))
    return doc


def chip_icon(doc, x, y, r, color="#d7263a"):
    out = [circle(x, y + 1.5, r, fill="#000000", fill_opacity="0.3"), circle(x, y, r, fill=color)]
    d = []
    for i in range(6):
        a0, a1 = math.radians(i * 60 - 12), math.radians(i * 60 + 12)
        d.append(f"M{num(x + r * math.cos(a0))} {num(y + r * math.sin(a0))}A{num(r)} {num(r)} 0 0 1 "
                 f"{num(x + r * math.cos(a1))} {num(y + r * math.sin(a1))}L{num(x + r * 0.7 * math.cos(a1))} "
                 f"{num(y + r * 0.7 * math.sin(a1))}A{num(r * 0.7)} {num(r * 0.7)} 0 0 0 "
                 f"{num(x + r * 0.7 * math.cos(a0))} {num(y + r * 0.7 * math.sin(a0))}Z")
    out.append(path("".join(d), fill="#ffffff"))
    out.append(circle(x, y, r * 0.5, fill="none", stroke="#ffffff", stroke_width=num(r * 0.1),
                      stroke_dasharray=f"{num(r * 0.25)} {num(r * 0.2)}"))
    return out


def plate(w, h, chip=False):
    doc = Doc(w, h)
    doc.add(path(stadium(2, 4, w - 4, h - 5), fill="#000000", fill_opacity="0.3"))
    doc.add(path(stadium(2, 2, w - 4, h - 5), fill="#0b1020", fill_opacity="0.78", stroke=doc.lin(GOLD),
                 stroke_width="2"))
    if chip:
        doc.add(chip_icon(doc, h / 2 + 1, h / 2, h * 0.32))
    return doc


def name_plate():
    doc = Doc(220, 80)
    doc.add(path(rrect(2, 5, 216, 73, 16), fill="#000000", fill_opacity="0.3"))
    doc.add(path(rrect(2, 2, 216, 73, 16), fill=doc.lin([(0, "#1a2240", 0.92), (1, "#0b1020", 0.92)]),
                 stroke=doc.lin(GOLD), stroke_width="2.5"))
    doc.add(path("M16 39H204", stroke="#ffd75e", stroke_opacity="0.3", stroke_width="1.5"))
    return doc


def win_banner():
    doc = Doc(640, 140)
    for i in range(3):
        doc.add(ellipse(320, 70, 300 - i * 40, 60 - i * 10, fill="#ffe79a", fill_opacity="0.08"))
    red = doc.lin([(0, "#ff5a6a"), (0.5, "#d7263a"), (1, "#8e0f1d")])
    doc.add(path("M10 56H90L74 80L90 104H10L28 80Z", fill="#7d0e1f"))
    doc.add(path("M630 56H550L566 80L550 104H630L612 80Z", fill="#7d0e1f"))
    doc.add(path("M60 44H580V100H60Z", fill=red, stroke=doc.lin(GOLD), stroke_width="5"))
    doc.add(path("M60 100L90 114V100ZM580 100L550 114V100Z", fill="#5a0812"))
    doc.add(path("M70 55H570", stroke="#ffffff", stroke_opacity="0.35", stroke_width="4", stroke_linecap="round"))
    for x, y, r in ((200, 24, 13), (320, 16, 18), (440, 24, 13)):
        doc.add(path(star(x, y + 2, r, r * 0.45), fill="#000000", fill_opacity="0.3"))
        doc.add(path(star(x, y, r, r * 0.45), fill=doc.lin(GOLD), stroke="#a86a12", stroke_width="1.5"))
    return doc


def reel():
    doc = Doc(140, 180)
    doc.add(path(rrect(2, 2, 136, 176, 14), fill=doc.lin(GOLD)))
    doc.add(path(rrect(8, 8, 124, 164, 10), fill=doc.lin([(0, "#8a8f9c"), (0.18, "#f4f5f8"), (0.5, "#ffffff"),
                                                          (0.82, "#f4f5f8"), (1, "#8a8f9c")])))
    doc.add(path("M8 90H132", stroke="#d7263a", stroke_opacity="0.25", stroke_width="2"))
    return doc


def slot_machine():
    """The cabinet around four reels: windows are holes (even-odd), so the reel
    pictures placed underneath show through. Windows: 4 x (128 x 168) at
    x = 56 + i * 168, y = 120."""
    doc = Doc(760, 420)
    d = rrect(10, 20, 740, 390, 44)
    for i in range(4):
        d += rrect(56 + i * 168, 120, 128, 168, 12)
    doc.add(path(rrect(10, 28, 740, 390, 44), fill="#000000", fill_opacity="0.35"))
    doc.add(path(d, fill=doc.lin([(0, "#ff5a6a"), (0.4, "#c21d30"), (1, "#6e0b16")]), fill_rule="evenodd"))
    ring_d = rrect(22, 32, 716, 366, 34)
    for i in range(4):
        ring_d += rrect(50 + i * 168, 114, 140, 180, 16)
    doc.add(path(ring_d, fill="none", stroke=doc.lin(GOLD), stroke_width="6"))
    # marquee with lights
    doc.add(path(rrect(150, 4, 460, 84, 30), fill="#000000", fill_opacity="0.3", transform="translate(0 4)"))
    doc.add(path(rrect(150, 4, 460, 84, 30), fill=doc.lin(GOLD)))
    doc.add(path(rrect(160, 12, 440, 68, 24), fill=doc.lin([(0, "#3a1f7a"), (1, "#1a0d40")])))
    doc.add(lettering("MEGA SPIN", 380, 64, 34, fill="#fff3b0", outline="#a86a12", outline_w=3, weight=0.24,
                      track=0.16))
    for i in range(14):
        x = 60 + i * 49
        for y in (104, 318):
            doc.add(circle(x, y, 6, fill=doc.rad([(0, "#ffffff"), (0.5, "#ffe38a"), (1, "#e0a020")])))
    # pay line markers
    for x, sx in ((30, 1), (730, -1)):
        doc.add(path(f"M{x} 192L{x + sx * 18} 204L{x} 216Z", fill=doc.lin(GOLD)))
    doc.add(path(rrect(200, 340, 360, 50, 25), fill="#1a0d40", stroke=doc.lin(GOLD), stroke_width="3"))
    return doc


WHEEL_COLOURS = ["#e0303f", "#f2b730", "#2f7ee0", "#23a83c", "#8a4fe0", "#f07a2b"]


def wheel():
    doc = Doc(480, 480)
    c, r = 240, 214
    doc.add(circle(c, c + 6, 232, fill="#000000", fill_opacity="0.35"))
    doc.add(circle(c, c, 232, fill=doc.lin(GOLD)))
    doc.add(circle(c, c, 220, fill="#5a0812"))
    n = 12
    for i in range(n):
        a0, a1 = math.radians(-90 - 15 + i * 30), math.radians(-90 + 15 + i * 30)
        col = WHEEL_COLOURS[i % len(WHEEL_COLOURS)]
        d = (f"M{c} {c}L{num(c + r * math.cos(a0))} {num(c + r * math.sin(a0))}"
             f"A{r} {r} 0 0 1 {num(c + r * math.cos(a1))} {num(c + r * math.sin(a1))}Z")
        doc.add(path(d, fill=doc.rad([(0, shade(col, 1.35)), (1, col)], cx=c, cy=c, r=r, user=True),
                     stroke="#fff3c0", stroke_width="3"))
        am = math.radians(-90 + i * 30)
        doc.add(chip_icon(doc, c + 150 * math.cos(am), c + 150 * math.sin(am), 20,
                          color=shade(col, 0.7)))
    for i in range(24):
        a = math.radians(i * 15)
        doc.add(circle(c + 226 * math.cos(a), c + 226 * math.sin(a), 4.5,
                       fill=doc.rad([(0, "#ffffff"), (1, "#ffd75e")])))
    doc.add(circle(c, c, 46, fill=doc.lin(GOLD), stroke="#a86a12", stroke_width="3"))
    doc.add(circle(c, c, 34, fill=doc.rad([(0, "#ff6b7d"), (1, "#a3122a")], cx=0.4, cy=0.35)))
    doc.add(suit_shape("spades", c, c - 2, 34, "#fff3c0"))
    return doc


def wheel_pointer():
    doc = Doc(80, 100)
    d = "M40 96L10 30C4 16 18 4 40 4C62 4 76 16 70 30Z"
    doc.add(path(d, fill="#000000", fill_opacity="0.3", transform="translate(0 4)"))
    doc.add(path(d, fill=doc.lin(GOLD), stroke="#a86a12", stroke_width="2.5", stroke_linejoin="round"))
    doc.add(circle(40, 28, 12, fill=doc.rad([(0, "#ff6b7d"), (1, "#a3122a")], cx=0.4, cy=0.35)))
    return doc


MAKERS = {
    "panel": panel, "title_ribbon": title_ribbon,
    "button_green": lambda: button("green"), "button_gold": lambda: button("gold"),
    "button_red": lambda: button("red"), "button_blue": lambda: button("blue"), "button_grey": lambda: button("grey"),
    "tab_on": lambda: tab(True), "tab_off": lambda: tab(False), "toast": toast, "input": input_field,
    "slider_track": lambda: bar(400, 24, "track"), "slider_fill": lambda: bar(400, 24, "gold"),
    "slider_knob": knob, "progress_track": lambda: bar(600, 32, "track"),
    "progress_fill": lambda: bar(600, 32, "green"), "toggle_on": lambda: toggle(True),
    "toggle_off": lambda: toggle(False), "day_ribbon": day_ribbon, "bet_plate": lambda: plate(160, 44, chip=True),
    "name_plate": name_plate, "pot_plate": lambda: plate(260, 56, chip=True), "win_banner": win_banner,
    "reel": reel, "slot_machine": slot_machine, "wheel": wheel, "wheel_pointer": wheel_pointer,
}


def generate(root, catalogue):
    os.makedirs(os.path.join(root, "ui"), exist_ok=True)
    for name, rel in catalogue["ui"].items():
        if name not in MAKERS:
            raise SystemExit(f"no design for ui picture {name}")
        MAKERS[name]().save(os.path.join(root, rel))
