"""The Felt wordmark and the square application icon."""

import math
import os

from svgkit import Doc, circle, ellipse, lettering, num, path, rrect, suit_shape, text_d

GOLD_FACE = [(0, "#fff6c4"), (0.35, "#ffd75e"), (0.62, "#e9a825"), (1, "#a86a12")]
GOLD_RIM = [(0, "#fbe08a"), (1, "#6e430b")]


def chip(doc, cx, cy, r, body=("#1f9a57", "#0d5a31"), edge="#ffffff"):
    out = [circle(cx, cy + r * 0.08, r * 1.04, fill="#000000", fill_opacity="0.3"),
           circle(cx, cy, r, fill=doc.rad([(0, body[0]), (1, body[1])], cx=0.4, cy=0.35, r=0.7))]
    spots = []
    for i in range(8):
        a0 = math.radians(i * 45 - 11)
        a1 = math.radians(i * 45 + 11)
        ro, ri = r * 0.98, r * 0.76
        spots.append(f"M{num(cx + ro * math.cos(a0))} {num(cy + ro * math.sin(a0))}"
                     f"A{num(ro)} {num(ro)} 0 0 1 {num(cx + ro * math.cos(a1))} {num(cy + ro * math.sin(a1))}"
                     f"L{num(cx + ri * math.cos(a1))} {num(cy + ri * math.sin(a1))}"
                     f"A{num(ri)} {num(ri)} 0 0 0 {num(cx + ri * math.cos(a0))} {num(cy + ri * math.sin(a0))}Z")
    out.append(path("".join(spots), fill=edge))
    out.append(circle(cx, cy, r * 0.66, fill=doc.rad([(0, body[0]), (1, body[1])], cx=0.4, cy=0.35, r=0.8),
                      stroke=doc.lin(GOLD_RIM), stroke_width=num(r * 0.05)))
    out.append(circle(cx, cy, r * 0.58, fill="none", stroke="#ffffff", stroke_width=num(r * 0.02),
                      stroke_dasharray=f"{num(r * 0.06)} {num(r * 0.06)}", stroke_opacity="0.7"))
    return out


def wordmark_layers(doc, text, x, baseline, cap, weight=0.27, outline="#0b3a22"):
    d, sw = text_d(text, x, baseline, cap, weight=weight, track=0.1)
    common = dict(fill="none", stroke_linecap="round", stroke_linejoin="round")
    face = doc.lin(GOLD_FACE, x1=0, y1=baseline - cap * 1.05, x2=0, y2=baseline, user=True)
    rim = doc.lin(GOLD_RIM, x1=0, y1=baseline - cap, x2=0, y2=baseline, user=True)
    o = cap * 0.14
    return [
        path(d, stroke="#000000", stroke_opacity="0.35", stroke_width=num(sw + 2 * o), transform=f"translate(0 {num(cap * 0.07)})",
             **common),
        path(d, stroke=outline, stroke_width=num(sw + 2 * o), **common),
        path(d, stroke=rim, stroke_width=num(sw + cap * 0.1), **common),
        path(d, stroke=face, stroke_width=num(sw), **common),
        path(d, stroke="#ffffff", stroke_opacity="0.32", stroke_width=num(sw * 0.22),
             transform=f"translate({num(-sw * 0.1)} {num(-sw * 0.22)})", **common),
    ]


def wordmark():
    doc = Doc(640, 320)
    # soft glow behind
    for i, op in enumerate((0.05, 0.07, 0.09)):
        doc.add(ellipse(330, 150, 300 - i * 40, 120 - i * 20, fill="#ffe79a", fill_opacity=num(op)))
    doc.add(chip(doc, 100, 136, 80, body=("#e23a48", "#8e0f1d")))
    doc.add(suit_shape("spades", 100, 132, 70, doc.lin(GOLD_FACE)))
    doc.add(wordmark_layers(doc, "Felt", 414, 200, 128))
    # ribbon with the tagline
    red = doc.lin([(0, "#e0313f"), (1, "#8e0f1d")])
    doc.add(path("M176 246L196 232H584L604 246L584 260H196Z", fill="#000000", fill_opacity="0.3",
                 transform="translate(0 5)"))
    doc.add(path("M150 250L176 236V272L150 264ZM630 250L604 236V272L630 264Z", fill="#6e0b16"))
    doc.add(path("M176 232H604V272H176Z", fill=red, stroke="#5a0812", stroke_width="2"))
    doc.add(path("M176 237H604", stroke="#ffffff", stroke_opacity="0.35", stroke_width="2"))
    doc.add(lettering("TEXAS HOLD'EM POKER", 390, 262, 22, fill="#fff3cf", weight=0.2, track=0.28))
    return doc


def app_icon():
    doc = Doc(512, 512)
    doc.add(path(rrect(8, 8, 496, 496, 110), fill=doc.rad([(0, "#2fbf6f"), (0.7, "#137a43"), (1, "#0a4a28")],
                                                           cy=0.4, r=0.7)))
    doc.add(path(rrect(20, 20, 472, 472, 100), fill="none", stroke=doc.lin(GOLD_FACE), stroke_width="8"))
    doc.add(chip(doc, 256, 262, 176, body=("#fdfbf5", "#d9d2c2"), edge="#d7263a"))
    doc.add(suit_shape("spades", 256, 246, 170, doc.lin([(0, "#3b3d4a"), (1, "#121219")])))
    doc.add(wordmark_layers(doc, "F", 256, 304, 96, weight=0.3))
    return doc


def generate(root, catalogue):
    os.makedirs(os.path.join(root, "logo"), exist_ok=True)
    wordmark().save(os.path.join(root, catalogue["logo"]["wordmark"]))
    app_icon().save(os.path.join(root, catalogue["logo"]["icon"]))
