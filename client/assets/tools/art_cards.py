"""Playing cards: 52 faces, named by card value, and the back.

Value v: suit v // 13 (clubs, diamonds, hearts, spades), rank v % 13
(ace, king, queen, jack, ten, nine, ... two).
"""

import math
import os

from svgkit import Doc, circle, ellipse, g, lettering, num, path, rect, rrect, star, suit_shape

W, H = 250, 350
CX, CY = W / 2, H / 2
SUITS = ["clubs", "diamonds", "hearts", "spades"]
RANKS = ["A", "K", "Q", "J", "10", "9", "8", "7", "6", "5", "4", "3", "2"]
RED = {"diamonds", "hearts"}

INK_RED = ("#e4343f", "#b0141f")
INK_BLACK = ("#3b3d4a", "#121219")


def ink(doc, suit):
    top, bot = INK_RED if suit in RED else INK_BLACK
    return doc.lin([(0, top), (1, bot)])


def face_base(doc):
    doc.add(path(rrect(1, 1, W - 2, H - 2, 18),
                 fill=doc.lin([(0, "#ffffff"), (0.55, "#fbfaf6"), (1, "#efebe1")], x1=0, y1=0, x2=0.35, y2=1),
                 stroke="#bdb7aa", stroke_width="2"))
    doc.add(path(rrect(4.5, 4.5, W - 9, H - 9, 15), fill="none", stroke="#ffffff", stroke_width="1.5",
                 stroke_opacity="0.9"))


def corner(doc, rank, suit, fill):
    cap = 44
    items = lettering(rank, 35, 14 + cap, cap, fill=fill, weight=0.2, track=0.02 if rank == "10" else 0.12)
    if rank == "10":   # condense the two digits to the width of one index
        items = [g(items, transform="translate(35 0) scale(0.8 1) translate(-35 0)")]
    items.append(suit_shape(suit, 35, 90, 32, fill))
    doc.add(g(items))
    doc.add(g(items, transform=f"rotate(180 {num(CX)} {num(CY)})"))


COLS = {"L": 92, "M": CX, "R": 158}
ROW4 = [62, 137.33, 212.67, 288]
PIPS = {
    2: [("M", 62), ("M", 288)],
    3: [("M", 62), ("M", CY), ("M", 288)],
    4: [("L", 62), ("R", 62), ("L", 288), ("R", 288)],
    5: [("L", 62), ("R", 62), ("M", CY), ("L", 288), ("R", 288)],
    6: [("L", 62), ("R", 62), ("L", CY), ("R", CY), ("L", 288), ("R", 288)],
    7: [("L", 62), ("R", 62), ("M", 118.5), ("L", CY), ("R", CY), ("L", 288), ("R", 288)],
    8: [("L", 62), ("R", 62), ("M", 118.5), ("L", CY), ("R", CY), ("M", 231.5), ("L", 288), ("R", 288)],
    9: [(c, y) for y in ROW4 for c in ("L", "R")] + [("M", CY)],
    10: [(c, y) for y in ROW4 for c in ("L", "R")] + [("M", 99.67), ("M", 250.33)],
}


def pips(doc, n, suit, fill):
    size = 40 if n >= 9 else 46
    spread = 4 if n >= 9 else 0
    for col, y in PIPS[n]:
        x = COLS[col] + (-spread if col == "L" else spread if col == "R" else 0)
        doc.add(suit_shape(suit, x, y, size, fill, rot=180 if y > CY + 1 else 0))


def ace(doc, suit, fill):
    if suit == "spades":
        gold = doc.lin([(0, "#f7dc8a"), (0.5, "#d4a53c"), (1, "#9c6f1c")])
        doc.add(circle(CX, CY, 74, fill="none", stroke=gold, stroke_width="3"))
        doc.add(circle(CX, CY, 67, fill="none", stroke=gold, stroke_width="1.2"))
        for i in range(24):
            a = math.radians(i * 15)
            doc.add(circle(CX + 70.5 * math.cos(a), CY + 70.5 * math.sin(a), 1.6, fill=gold))
        doc.add(suit_shape(suit, CX, CY - 4, 104, fill))
        doc.add(lettering("FELT", CX, CY + 62, 9, fill="#9c6f1c", weight=0.16, track=0.35))
    else:
        doc.add(suit_shape(suit, CX, CY, 112, fill))


# ----------------------------------------------------------------------------
# Court cards: a double-headed stylised portrait inside a framed panel.

FX0, FY0, FX1, FY1 = 60, 26, 190, 324   # picture frame
PALETTE = {
    # robe, sleeve/second colour, trim
    "clubs": ("#1f7a4d", "#23375f", "#e2b24a"),
    "diamonds": ("#d2602a", "#2b4c8c", "#f0c75a"),
    "hearts": ("#b81f30", "#1f3f7a", "#e8bd52"),
    "spades": ("#2a3f8f", "#8c1d2b", "#e6b94c"),
}
HAIR = {
    ("K", "clubs"): "#6b4224", ("K", "diamonds"): "#a2502a", ("K", "hearts"): "#e6e2da", ("K", "spades"): "#2b2624",
    ("Q", "clubs"): "#4a2c1a", ("Q", "diamonds"): "#b4542c", ("Q", "hearts"): "#e0b155", ("Q", "spades"): "#231d1c",
    ("J", "clubs"): "#d9a441", ("J", "diamonds"): "#2a2321", ("J", "hearts"): "#6e4526", ("J", "spades"): "#b5502b",
}
SKIN = ("#f8dcc0", "#eab896")


def court_half(doc, rank, suit, ink_fill):
    robe, second, trim = PALETTE[suit]
    hair = HAIR[(rank, suit)]
    gold = doc.lin([(0, "#fbe7a1"), (0.45, trim), (1, "#9a6a1a")])
    skin = doc.lin([(0, SKIN[0]), (1, SKIN[1])])
    robe_g = doc.lin([(0, robe), (1, shade(robe, 0.7))])
    second_g = doc.lin([(0, second), (1, shade(second, 0.7))])
    out = []
    # panel field
    out.append(rect(FX0, FY0, FX1 - FX0, CY - FY0,
                    fill=doc.lin([(0, "#fbf3dc"), (1, "#f1dfae")])))
    # faint rays behind the head, ending at the frame
    for i in range(11):
        a = math.radians(190 + i * 16)
        dx, dy = math.cos(a), math.sin(a)
        t = min([v for v in ((FX0 + 3 - CX) / dx if dx < 0 else (FX1 - 3 - CX) / dx if dx > 0 else 1e9,
                             (FY0 + 3 - 98) / dy if dy < 0 else 1e9) if v > 0])
        out.append(path(f"M{num(CX + 30 * dx)} {num(98 + 30 * dy)}L{num(CX + t * dx)} {num(98 + t * dy)}",
                        stroke="#e6c97c", stroke_width="5", stroke_opacity="0.35"))
    # long hair behind (queen) or cape collar (king)
    if rank == "Q":
        out.append(path("M96 96C92 70 104 58 125 58C146 58 158 70 154 96C156 118 162 132 166 146H84C88 132 94 118 96 96Z",
                        fill=hair))
    if rank == "K":
        out.append(path("M74 175C74 150 90 134 110 128H140C160 134 176 150 176 175Z", fill="#f4efe6"))
        for x in range(80, 176, 12):
            out.append(ellipse(x, 168 - abs(x - 125) * 0.22, 2.2, 3.2, fill="#2b2624"))
    # robe / shoulders
    out.append(path("M63 175V162C63 148 82 139 107 132L125 146L143 132C168 139 187 148 187 162V175Z", fill=robe_g))
    # sleeves (second colour) and folds
    out.append(path("M63 175V162C63 153 70 147 80 143C78 154 79 166 82 175Z", fill=second_g))
    out.append(path("M187 175V162C187 153 180 147 170 143C172 154 171 166 168 175Z", fill=second_g))
    for x0 in (94, 101, 149, 156):
        out.append(path(f"M{x0} {150 if x0 in (94, 156) else 142}V175", stroke=shade(robe, 0.6),
                        stroke_width="1.4", stroke_opacity="0.8"))
    # chest band with jewels
    out.append(path("M114 134L125 146L136 134L140 175H110Z", fill=gold))
    for y in (152, 164):
        out.append(path(f"M125 {y - 5}L129 {y}L125 {y + 5}L121 {y}Z", fill=second))
    # collar trim
    out.append(path("M106 131L125 147L144 131", fill="none", stroke=gold, stroke_width="4", stroke_linejoin="round"))
    # neck
    out.append(rect(116, 112, 18, 24, fill=SKIN[1]))
    # head
    out.append(ellipse(CX, 96, 22, 25, fill=skin))
    # hair and headwear
    if rank == "K":
        out.append(path("M104 92C104 80 112 74 125 74C138 74 146 80 146 92C146 86 142 82 138 82H112C108 82 104 86 104 92Z",
                        fill=hair))
        # beard
        out.append(path("M104 96C104 112 110 128 125 134C140 128 146 112 146 96C142 104 136 108 125 108C114 108 108 104 104 96Z",
                        fill=hair))
        out.append(path("M113 107C117 103 121 103 125 105C129 103 133 103 137 107", fill="none", stroke=shade(hair, 0.7),
                        stroke_width="3", stroke_linecap="round"))
        # crown
        out.append(path("M101 78L99 48L111 62L118 42L125 58L132 42L139 62L151 48L149 78Z", fill=gold,
                        stroke="#8a5d14", stroke_width="1.2", stroke_linejoin="round"))
        out.append(rect(100, 72, 50, 8, fill=gold, stroke="#8a5d14", stroke_width="1.2"))
        for x, c in ((110, second), (125, robe), (140, second)):
            out.append(circle(x, 76, 2.6, fill=c))
        for x, y in ((99, 47), (118, 41), (132, 41), (151, 47)):
            out.append(circle(x, y, 2.6, fill=gold))
    elif rank == "Q":
        out.append(path("M103 96C101 80 110 70 125 70C140 70 149 80 147 96C144 86 136 80 125 80C114 80 106 86 103 96Z",
                        fill=hair))
        # tiara
        out.append(path("M106 76L104 56L115 66L125 48L135 66L146 56L144 76Z", fill=gold, stroke="#8a5d14",
                        stroke_width="1.2", stroke_linejoin="round"))
        out.append(circle(125, 64, 3.4, fill=robe))
        for x, y in ((104, 55), (125, 47), (146, 55)):
            out.append(circle(x, y, 2.4, fill="#fff7e0"))
        # earrings
        out.append(circle(104, 104, 2.6, fill=gold))
        out.append(circle(146, 104, 2.6, fill=gold))
    else:  # jack: cap with feather, short hair
        out.append(path("M104 94C103 82 111 76 125 76C139 76 147 82 146 94C142 88 136 86 125 86C114 86 108 88 104 94Z",
                        fill=hair))
        out.append(path("M100 80C102 64 114 58 128 58C142 58 152 66 152 78C146 74 110 74 100 80Z", fill=robe_g,
                        stroke=shade(robe, 0.55), stroke_width="1.2"))
        out.append(path("M100 80C112 75 140 74 152 78L152 82C140 78 112 79 100 84Z", fill=gold))
        out.append(path("M146 66C156 50 170 44 178 40C172 50 164 60 150 70Z", fill=second_g))
        out.append(path("M148 68C158 56 168 48 178 40", fill="none", stroke="#fff7e0", stroke_width="1.2"))
    # face
    for x in (116.5, 133.5):
        out.append(ellipse(x, 95, 2.6, 3.1, fill="#3a2a22"))
        out.append(circle(x + 0.9, 94, 0.9, fill="#ffffff"))
    brow = shade(hair, 0.8) if rank != "K" or suit != "hearts" else "#a89f95"
    out.append(path("M111 88C114 86 118 86 121 87.5M129 87.5C132 86 136 86 139 88", fill="none", stroke=brow,
                    stroke_width="1.8", stroke_linecap="round"))
    out.append(path("M125 97C124 101 123 103 125.5 104", fill="none", stroke="#c98f6e", stroke_width="1.6",
                    stroke_linecap="round"))
    if rank != "K":
        out.append(ellipse(113, 103, 4, 2.6, fill="#f08f86", fill_opacity="0.45"))
        out.append(ellipse(137, 103, 4, 2.6, fill="#f08f86", fill_opacity="0.45"))
        lip = "#c8404a" if rank == "Q" else "#b55a4a"
        out.append(path("M119.5 109C122 111.5 128 111.5 130.5 109", fill="none", stroke=lip, stroke_width="2.2",
                        stroke_linecap="round"))
    # attribute: sword (K), flower (Q), staff (J), on the right side
    if rank == "K":
        out.append(rect(171, 80, 5, 95, fill=doc.lin([(0, "#f4f6fa"), (1, "#9aa3b3")], x1=0, y1=0, x2=1, y2=0)))
        out.append(rect(163, 76, 21, 5, rx=2, fill=gold))
        out.append(rect(171.5, 64, 4, 12, fill=gold))
        out.append(circle(173.5, 62, 3.6, fill=gold))
    elif rank == "Q":
        out.append(path("M172 175C172 150 170 130 168 116", fill="none", stroke="#3f7d3a", stroke_width="2.6"))
        out.append(path("M170 140C178 136 182 140 184 144C178 146 174 145 170 140Z", fill="#4f9444"))
        for i in range(6):
            a = math.radians(i * 60)
            out.append(circle(168 + 6.5 * math.cos(a), 110 + 6.5 * math.sin(a), 5, fill=ink_fill))
        out.append(circle(168, 110, 4, fill=gold))
    else:
        out.append(rect(172, 70, 4, 105, fill="#8a5a2e"))
        out.append(path("M174 56L180 70H168Z", fill="#c9ced8", stroke="#7d8594", stroke_width="1"))
        out.append(path("M176 74C186 76 188 86 182 94C182 86 180 80 176 80Z", fill="#c9ced8", stroke="#7d8594",
                        stroke_width="1"))
    # the suit beside the head
    out.append(suit_shape(suit, 80, 46, 22, ink_fill))
    return out


def shade(hex_color, k):
    r, gg, b = (int(hex_color[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02x%02x%02x" % (int(r * k), int(gg * k), int(b * k))


def court(doc, rank, suit, fill):
    half = court_half(doc, rank, suit, fill)
    doc.add(g(half))
    doc.add(g(half, transform=f"rotate(180 {num(CX)} {num(CY)})"))
    robe, second, trim = PALETTE[suit]
    gold = doc.lin([(0, "#f7dc8a"), (0.5, "#d4a53c"), (1, "#9c6f1c")])
    doc.add(path(f"M{FX0} {num(CY)}H{FX1}", stroke=gold, stroke_width="2.5"))
    doc.add(rect(FX0, FY0, FX1 - FX0, FY1 - FY0, fill="none", stroke=robe, stroke_width="3"))
    doc.add(rect(FX0 + 4, FY0 + 4, FX1 - FX0 - 8, FY1 - FY0 - 8, fill="none", stroke=gold, stroke_width="1.5"))


def face(value):
    suit = SUITS[value // 13]
    rank = RANKS[value % 13]
    doc = Doc(W, H)
    face_base(doc)
    fill = ink(doc, suit)
    if rank == "A":
        ace(doc, suit, fill)
    elif rank in ("K", "Q", "J"):
        court(doc, rank, suit, fill)
    else:
        pips(doc, int(rank), suit, fill)
    corner(doc, rank, suit, fill)
    return doc


def back():
    doc = Doc(W, H)
    doc.add(path(rrect(1, 1, W - 2, H - 2, 18), fill="#fdfbf6", stroke="#bdb7aa", stroke_width="2"))
    x0, y0, x1, y1 = 14, 14, W - 14, H - 14
    doc.add(path(rrect(x0, y0, x1 - x0, y1 - y0, 10),
                 fill=doc.rad([(0, "#c8323f"), (0.6, "#9c1b29"), (1, "#6e0f1b")], r=0.75)))
    # lattice of small rhombuses, kept inside the field
    step_x, step_y = 18, 18
    cells = []
    for j in range(0, 40):
        for i in range(0, 30):
            cx = x0 + 9 + i * step_x + (step_x / 2 if j % 2 else 0)
            cy = y0 + 9 + j * step_y / 2
            if cx + 7 > x1 - 6 or cy + 7 > y1 - 6 or cx - 7 < x0 + 6 or cy - 7 < y0 + 6:
                continue
            if ((cx - CX) / 62) ** 2 + ((cy - CY) / 84) ** 2 < 1.0:
                continue
            cells.append(f"M{num(cx)} {num(cy - 6.5)}L{num(cx + 6.5)} {num(cy)}L{num(cx)} {num(cy + 6.5)}L{num(cx - 6.5)} {num(cy)}Z")
    doc.add(path("".join(cells), fill="#ffffff", fill_opacity="0.10", stroke="#f3b7a0", stroke_opacity="0.35",
                 stroke_width="1"))
    gold = doc.lin([(0, "#fbe7a1"), (0.5, "#d7a940"), (1, "#94661a")])
    doc.add(path(rrect(x0 + 5, y0 + 5, x1 - x0 - 10, y1 - y0 - 10, 7), fill="none", stroke=gold, stroke_width="2.5"))
    doc.add(path(rrect(x0 + 10, y0 + 10, x1 - x0 - 20, y1 - y0 - 20, 4), fill="none", stroke=gold,
                 stroke_width="1", stroke_opacity="0.7"))
    # medallion
    doc.add(ellipse(CX, CY, 58, 78, fill=doc.rad([(0, "#3a0d15"), (1, "#5b0f1c")]), stroke=gold, stroke_width="4"))
    doc.add(ellipse(CX, CY, 50, 70, fill="none", stroke=gold, stroke_width="1.2"))
    for i in range(20):
        a = math.radians(i * 18)
        doc.add(circle(CX + 54 * math.cos(a), CY + 74 * math.sin(a), 1.5, fill=gold))
    doc.add(suit_shape("spades", CX, CY - 10, 62, gold))
    doc.add(lettering("FELT", CX, CY + 44, 13, fill=gold, weight=0.2, track=0.3))
    for sy in (-1, 1):
        doc.add(path(star(CX, CY + sy * 96, 7, 3, 4), fill=gold))
    return doc


def generate(root, catalogue):
    os.makedirs(os.path.join(root, "cards"), exist_ok=True)
    faces = catalogue["cards"]["faces"]
    if len(faces) != 52:
        raise SystemExit(f"catalogue lists {len(faces)} card faces, not 52")
    for v, rel in enumerate(faces):
        face(v).save(os.path.join(root, rel))
    back().save(os.path.join(root, catalogue["cards"]["back"]))
