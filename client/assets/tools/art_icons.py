"""Icons, 64 x 64. Most are white glyphs with a soft shadow, meant to sit on the
coloured buttons; a few (check, lock, gift, star, crown, trophy) are full
colour emblems that stand on their own."""

import math
import os

from svgkit import Doc, circle, ellipse, g, num, path, rect, rrect, star, poly_d

SW = 5.5   # stroke width of line glyphs


def line(d, ink, w=SW):
    return path(d, fill="none", stroke=ink, stroke_width=num(w), stroke_linecap="round", stroke_linejoin="round")


def solid(d, ink, **kw):
    return path(d, fill=ink, **kw)


# Each glyph draws with one colour (ink); the shadow is the same glyph in black.

def settings(ink):
    pts = []
    for i in range(16):
        a0 = math.radians(i * 22.5 - 6)
        r = 27 if i % 2 == 0 else 20
        a1 = math.radians(i * 22.5 + 6)
        pts += [(32 + r * math.cos(a0), 32 + r * math.sin(a0)), (32 + r * math.cos(a1), 32 + r * math.sin(a1))]
    return [solid(poly_d(pts) + "M24 32A8 8 0 1 0 40 32A8 8 0 1 0 24 32Z", ink, fill_rule="evenodd")]


def speaker(ink):
    return solid("M8 24H18L31 12V52L18 40H8Z", ink, stroke=ink, stroke_width="3", stroke_linejoin="round")


def sound_on(ink):
    return [speaker(ink), line("M39 24C43 28 43 36 39 40", ink), line("M45 17C53 25 53 39 45 47", ink)]


def sound_off(ink):
    return [speaker(ink), line("M40 24L54 40M54 24L40 40", ink)]


def notes(ink):
    return [ellipse(18, 46, 7.5, 6, fill=ink, transform="rotate(-20 18 46)"),
            ellipse(44, 40, 7.5, 6, fill=ink, transform="rotate(-20 44 40)"),
            line("M24.5 45V14L50.5 8V39", ink, 4.5), line("M24.5 20L50.5 14", ink, 6)]


def music_on(ink):
    return notes(ink)


def music_off(ink):
    return notes(ink) + [line("M10 10L54 54", ink, 5)]


def phone(ink):
    return [path(rrect(21, 8, 22, 48, 5), fill="none", stroke=ink, stroke_width="5"), circle(32, 49, 2.5, fill=ink)]


def vibration_on(ink):
    return phone(ink) + [line("M12 20L7 26L12 32L7 38L12 44", ink, 4), line("M52 20L57 26L52 32L57 38L52 44", ink, 4)]


def vibration_off(ink):
    return phone(ink) + [line("M10 12L54 52", ink, 5)]


def person(x, y, s, ink):
    return [circle(x, y - 10 * s, 8.5 * s, fill=ink),
            solid(f"M{num(x - 16 * s)} {num(y + 18 * s)}C{num(x - 16 * s)} {num(y + 4 * s)} {num(x - 8 * s)} {num(y)} "
                  f"{num(x)} {num(y)}C{num(x + 8 * s)} {num(y)} {num(x + 16 * s)} {num(y + 4 * s)} {num(x + 16 * s)} "
                  f"{num(y + 18 * s)}Z", ink)]


def friends(ink):
    return person(42, 30, 0.85, ink) + person(24, 33, 1.0, ink)


def add_friend(ink):
    return person(26, 32, 1.0, ink) + [line("M48 18V38M38 28H58", ink, 5)]


def profile(ink):
    return person(32, 30, 1.25, ink)


def messages(ink):
    return [path(rrect(8, 14, 48, 36, 6), fill="none", stroke=ink, stroke_width="5"), line("M11 18L32 34L53 18", ink, 5)]


def chat(ink):
    return [solid("M14 10H50C54.4 10 58 13.6 58 18V38C58 42.4 54.4 46 50 46H28L16 56V46H14C9.6 46 6 42.4 6 38V18"
                  "C6 13.6 9.6 10 14 10Z", ink),
            circle(20, 28, 3.6, fill="#000000", fill_opacity="0.35"), circle(32, 28, 3.6, fill="#000000", fill_opacity="0.35"),
            circle(44, 28, 3.6, fill="#000000", fill_opacity="0.35")]


def send_chips(ink):
    out = [circle(24, 36, 17, fill="none", stroke=ink, stroke_width="5"), circle(24, 36, 7, fill=ink)]
    for a in range(0, 360, 60):
        r = math.radians(a)
        out.append(line(f"M{num(24 + 12 * math.cos(r))} {num(36 + 12 * math.sin(r))}L{num(24 + 17 * math.cos(r))} "
                        f"{num(36 + 17 * math.sin(r))}", ink, 4))
    out += [line("M40 14H58M50 6L58 14L50 22", ink, 5)]
    return out


def shop(ink):
    return [line("M6 12H14L20 40H50L56 20H17", ink, 5), circle(24, 50, 4.5, fill=ink), circle(46, 50, 4.5, fill=ink)]


def leaderboard(ink):
    return [solid("M24 18H40V56H24Z", ink), solid("M6 32H21V56H6Z", ink), solid("M43 26H58V56H43Z", ink),
            path("M30 30L33 27V40", fill="none", stroke="#000000", stroke_opacity="0.4", stroke_width="3",
                 stroke_linecap="round", stroke_linejoin="round"),
            solid(star(32, 9, 6.5, 2.8), ink)]


def calendar(ink):
    out = [path(rrect(8, 12, 48, 44, 6), fill="none", stroke=ink, stroke_width="5"), solid("M8 18C8 14.7 10.7 12 14 12H50"
                                                                                             "C53.3 12 56 14.7 56 18V24H8Z", ink),
           line("M20 6V16M44 6V16", ink, 5)]
    for r in range(2):
        for c in range(3):
            out.append(rect(17 + c * 11, 31 + r * 10, 7, 6, rx=1.5, fill=ink))
    return out


def spin(ink):
    out = [circle(32, 34, 23, fill="none", stroke=ink, stroke_width="5"), circle(32, 34, 5, fill=ink)]
    for a in range(0, 360, 45):
        r = math.radians(a)
        out.append(line(f"M{num(32 + 7 * math.cos(r))} {num(34 + 7 * math.sin(r))}L{num(32 + 19 * math.cos(r))} "
                        f"{num(34 + 19 * math.sin(r))}", ink, 3))
    out.append(solid("M26 3H38L32 14Z", ink, stroke=ink, stroke_width="2", stroke_linejoin="round"))
    return out


def info(ink):
    return [circle(32, 32, 24, fill="none", stroke=ink, stroke_width="5"), circle(32, 20, 3.8, fill=ink),
            line("M32 29V45", ink, 6)]


def rules(ink):
    return [line("M32 16C26 11 16 10 7 12V50C16 48 26 49 32 54C38 49 48 48 57 50V12C48 10 38 11 32 16Z", ink, 5),
            line("M32 16V52", ink, 4)]


def back(ink):
    return [line("M38 12L18 32L38 52", ink, 7)]


def close(ink):
    return [line("M16 16L48 48M48 16L16 48", ink, 7)]


def exit_icon(ink):
    return [line("M30 10H14V54H30", ink, 5), line("M26 32H56M46 22L56 32L46 42", ink, 5)]


def logout(ink):
    return [line("M21 17C14 21 10 27 10 34C10 46 20 56 32 56C44 56 54 46 54 34C54 27 50 21 43 17", ink, 5.5),
            line("M32 8V32", ink, 5.5)]


def plus(ink):
    return [line("M32 12V52M12 32H52", ink, 7)]


def minus(ink):
    return [line("M12 32H52", ink, 7)]


def home(ink):
    return [solid("M32 8L58 30H50V56H38V40H26V56H14V30H6Z", ink, stroke=ink, stroke_width="2", stroke_linejoin="round")]


def edit(ink):
    return [solid("M42 8L56 22L24 54L8 56L10 40Z", ink, stroke=ink, stroke_width="2", stroke_linejoin="round"),
            path("M36 14L50 28", stroke="#000000", stroke_opacity="0.35", stroke_width="3"),
            path("M10 40L24 54", stroke="#000000", stroke_opacity="0.35", stroke_width="3")]


def camera(ink):
    return [solid("M10 20H20L25 12H39L44 20H54C56.2 20 58 21.8 58 24V50C58 52.2 56.2 54 54 54H10C7.8 54 6 52.2 6 50V24"
                  "C6 21.8 7.8 20 10 20Z", ink),
            circle(32, 37, 11, fill="#000000", fill_opacity="0.4"), circle(32, 37, 6.5, fill=ink)]


def gallery(ink):
    return [path(rrect(6, 10, 52, 44, 6), fill="none", stroke=ink, stroke_width="5"),
            solid("M11 50L25 32L34 42L41 34L53 50Z", ink), circle(43, 22, 5, fill=ink)]


def share(ink):
    return [line("M44 16L20 32L44 48", ink, 4.5), circle(46, 15, 8, fill=ink), circle(18, 32, 8, fill=ink),
            circle(46, 49, 8, fill=ink)]


def copy(ink):
    return [path(rrect(22, 20, 32, 36, 5), fill="none", stroke=ink, stroke_width="5"),
            line("M12 42V14C12 11 14 9 17 9H40", ink, 5)]


def clock(ink):
    return [circle(32, 32, 24, fill="none", stroke=ink, stroke_width="5"), line("M32 17V32L42 39", ink, 5)]


def refresh(ink):
    return [line("M52 28C50 17 42 10 32 10C20 10 10 20 10 32C10 44 20 54 32 54C41 54 48 49 51 41", ink, 5.5),
            solid("M56 10V30H36Z", ink, stroke=ink, stroke_width="2", stroke_linejoin="round")]


def menu(ink):
    return [line("M12 18H52M12 32H52M12 46H52", ink, 6)]


def ticket(ink):
    return [solid("M6 18H58V27C55 27 52 29.5 52 32.5C52 35.5 55 38 58 38V46H6V38C9 38 12 35.5 12 32.5C12 29.5 9 27 6 27Z",
                  ink),
            path("M40 20V44", stroke="#000000", stroke_opacity="0.35", stroke_width="2.5", stroke_dasharray="3.5 3.5"),
            path(star(24, 32, 7, 3), fill="#000000", fill_opacity="0.35")]


def video(ink):
    # A screen with a play mark: the ad reward.
    return [path(rrect(7, 13, 50, 36, 7), fill="none", stroke=ink, stroke_width="5"),
            solid("M27 22V40L42 31Z", ink, stroke=ink, stroke_width="2.5", stroke_linejoin="round"),
            line("M22 56H42", ink, 5)]


GLYPH_ICONS = {
    "settings": settings, "sound_on": sound_on, "sound_off": sound_off, "music_on": music_on, "music_off": music_off,
    "vibration_on": vibration_on, "vibration_off": vibration_off, "friends": friends, "add_friend": add_friend,
    "messages": messages, "chat": chat, "send_chips": send_chips, "shop": shop, "leaderboard": leaderboard,
    "calendar": calendar, "spin": spin, "info": info, "rules": rules, "back": back, "close": close, "exit": exit_icon,
    "logout": logout, "plus": plus, "minus": minus, "home": home, "profile": profile, "edit": edit, "camera": camera,
    "gallery": gallery, "share": share, "copy": copy, "clock": clock, "refresh": refresh, "menu": menu,
    "ticket": ticket, "video": video,
}


# ----------------------------------------------------------------------------
# Colour emblems

GOLD = [(0, "#fff6c4"), (0.35, "#ffd75e"), (0.65, "#e9a825"), (1, "#a86a12")]


def check(doc):
    doc.add(circle(32, 34, 27, fill="#000000", fill_opacity="0.3"))
    doc.add(circle(32, 32, 27, fill="#ffffff"))
    doc.add(circle(32, 32, 23.5, fill=doc.lin([(0, "#6ee87a"), (1, "#1c9a3a")])))
    doc.add(path("M19 33L28 42L46 23", fill="none", stroke="#ffffff", stroke_width="7", stroke_linecap="round",
                 stroke_linejoin="round"))


def lock(doc):
    doc.add(path("M20 28V20C20 13.4 25.4 8 32 8C38.6 8 44 13.4 44 20V28", fill="none", stroke="#8a93a4",
                 stroke_width="6.5"))
    doc.add(path("M20 28V20C20 13.4 25.4 8 32 8C38.6 8 44 13.4 44 20V28", fill="none", stroke="#e8ebf0",
                 stroke_width="3"))
    doc.add(path(rrect(11, 28, 42, 30, 7), fill="#000000", fill_opacity="0.3", transform="translate(0 2)"))
    doc.add(path(rrect(11, 26, 42, 30, 7), fill=doc.lin(GOLD), stroke="#8a5510", stroke_width="2"))
    doc.add(circle(32, 38, 4.5, fill="#6e430b"))
    doc.add(path("M32 40V48", stroke="#6e430b", stroke_width="4", stroke_linecap="round"))
    doc.add(path("M16 31H48", stroke="#ffffff", stroke_opacity="0.5", stroke_width="2.5", stroke_linecap="round"))


def gift(doc):
    red = doc.lin([(0, "#ff5a6a"), (1, "#b3122a")])
    gold = doc.lin(GOLD)
    doc.add(path(rrect(9, 28, 46, 30, 4), fill="#000000", fill_opacity="0.3", transform="translate(0 2)"))
    doc.add(path(rrect(10, 28, 44, 28, 4), fill=red))
    doc.add(path(rrect(6, 20, 52, 11, 3), fill=doc.lin([(0, "#ff7a88"), (1, "#d01f36")])))
    doc.add(rect(28, 20, 8, 36, fill=gold))
    doc.add(path("M32 20C26 8 14 8 15 15C16 20 26 20 32 20C38 20 48 20 49 15C50 8 38 8 32 20Z", fill=gold,
                 stroke="#a86a12", stroke_width="1.5"))
    doc.add(path("M13 32H51", stroke="#ffffff", stroke_opacity="0.35", stroke_width="2"))


def star_icon(doc):
    doc.add(path(star(32, 35, 28, 12.5), fill="#000000", fill_opacity="0.3"))
    doc.add(path(star(32, 33, 28, 12.5), fill=doc.lin(GOLD), stroke="#a86a12", stroke_width="2",
                 stroke_linejoin="round"))
    doc.add(path(star(32, 33, 15, 6.5), fill="#fff6c4", fill_opacity="0.55"))


def crown_icon(doc):
    d = "M8 22L20 34L32 12L44 34L56 22L50 50H14Z"
    doc.add(path(d, fill="#000000", fill_opacity="0.3", transform="translate(0 3)"))
    doc.add(path(d, fill=doc.lin(GOLD), stroke="#a86a12", stroke_width="2", stroke_linejoin="round"))
    doc.add(path(rrect(13, 46, 38, 8, 2), fill=doc.lin(GOLD), stroke="#a86a12", stroke_width="2"))
    for x, y, c in ((8, 22, "#ffffff"), (32, 12, "#ffffff"), (56, 22, "#ffffff")):
        doc.add(circle(x, y, 4, fill=doc.lin(GOLD), stroke="#a86a12", stroke_width="1.5"))
    doc.add(circle(32, 38, 4.5, fill="#e0313f", stroke="#8e0f1d", stroke_width="1"))


def trophy(doc):
    gold = doc.lin(GOLD)
    doc.add(path("M18 10H46V24C46 33 40 40 32 40C24 40 18 33 18 24Z", fill="#000000", fill_opacity="0.3",
                 transform="translate(0 2)"))
    doc.add(path("M18 14H8V20C8 27 13 31 19 31M46 14H56V20C56 27 51 31 45 31", fill="none", stroke="#c98a18",
                 stroke_width="4"))
    doc.add(path("M18 8H46V24C46 33 40 40 32 40C24 40 18 33 18 24Z", fill=gold, stroke="#a86a12", stroke_width="2"))
    doc.add(path("M28 40H36V48H28Z", fill="#c98a18"))
    doc.add(path(rrect(18, 48, 28, 10, 3), fill=doc.lin([(0, "#6b3f26"), (1, "#3a1f10")])))
    doc.add(path(star(32, 22, 7, 3), fill="#fff6c4"))
    doc.add(path("M23 12V24", stroke="#ffffff", stroke_opacity="0.6", stroke_width="3", stroke_linecap="round"))


# The table-talk emotes: a gold face each, its feature drawn in dark ink.
INK = "#4a2a06"


def face(doc):
    doc.add(circle(32, 34, 27, fill="#000000", fill_opacity="0.3"))
    doc.add(circle(32, 32, 27, fill=doc.lin(GOLD), stroke="#a86a12", stroke_width="2"))
    doc.add(ellipse(24, 20, 9, 5, fill="#ffffff", fill_opacity="0.35", transform="rotate(-25 24 20)"))


def stroke(d, w=4):
    return path(d, fill="none", stroke=INK, stroke_width=num(w), stroke_linecap="round", stroke_linejoin="round")


def emote_smile(doc):
    face(doc)
    doc.add(circle(23, 27, 3.6, fill=INK))
    doc.add(circle(41, 27, 3.6, fill=INK))
    doc.add(stroke("M20 38C25 46 39 46 44 38"))


def emote_laugh(doc):
    face(doc)
    doc.add(stroke("M18 27L24 24L30 27", 3.5))
    doc.add(stroke("M34 27L40 24L46 27", 3.5))
    doc.add(path("M18 35H46C46 44 40 50 32 50C24 50 18 44 18 35Z", fill=INK))
    doc.add(path("M24 44C28 41 36 41 40 44C38 47 35 48.5 32 48.5C29 48.5 26 47 24 44Z", fill="#e0313f"))


def emote_wow(doc):
    face(doc)
    doc.add(circle(23, 25, 4.5, fill="#ffffff", stroke=INK, stroke_width="2.5"))
    doc.add(circle(41, 25, 4.5, fill="#ffffff", stroke=INK, stroke_width="2.5"))
    doc.add(circle(23, 25, 2, fill=INK))
    doc.add(circle(41, 25, 2, fill=INK))
    doc.add(ellipse(32, 43, 6, 7.5, fill=INK))


def emote_sad(doc):
    face(doc)
    doc.add(circle(23, 27, 3.4, fill=INK))
    doc.add(circle(41, 27, 3.4, fill=INK))
    doc.add(stroke("M17 21L27 19", 3))
    doc.add(stroke("M47 21L37 19", 3))
    doc.add(stroke("M21 46C26 39 38 39 43 46"))
    doc.add(path("M44 31C44 31 48 37 48 39.5C48 41.7 46.2 43 44 43C41.8 43 40 41.7 40 39.5C40 37 44 31 44 31Z",
                 fill="#6ec6ff", stroke="#2a7fc0", stroke_width="1.2"))


def emote_cool(doc):
    face(doc)
    doc.add(path("M12 22H52V26C52 31 48 34 43 34C38 34 35 31 34 27H30C29 31 26 34 21 34C16 34 12 31 12 26Z",
                 fill="#1a1a22", stroke="#000000", stroke_width="1.5"))
    doc.add(path("M16 25H26", stroke="#ffffff", stroke_opacity="0.5", stroke_width="2", stroke_linecap="round"))
    doc.add(path("M38 25H48", stroke="#ffffff", stroke_opacity="0.5", stroke_width="2", stroke_linecap="round"))
    doc.add(stroke("M24 42C30 46 38 45 42 40"))


def emote_angry(doc):
    doc.add(circle(32, 34, 27, fill="#000000", fill_opacity="0.3"))
    doc.add(circle(32, 32, 27, fill=doc.lin([(0, "#ffb36b"), (0.6, "#f0643a"), (1, "#b3261a")]), stroke="#8e1f10",
                       stroke_width="2"))
    doc.add(stroke("M16 20L28 26", 4))
    doc.add(stroke("M48 20L36 26", 4))
    doc.add(circle(24, 30, 3.4, fill=INK))
    doc.add(circle(40, 30, 3.4, fill=INK))
    doc.add(stroke("M22 45C27 40 37 40 42 45"))


COLOUR_ICONS = {"check": check, "lock": lock, "gift": gift, "star": star_icon, "crown": crown_icon, "trophy": trophy,
                "emote_smile": emote_smile, "emote_laugh": emote_laugh, "emote_wow": emote_wow, "emote_sad": emote_sad,
                "emote_cool": emote_cool, "emote_angry": emote_angry}


def icon(name):
    doc = Doc(64, 64)
    if name in COLOUR_ICONS:
        COLOUR_ICONS[name](doc)
        return doc
    fn = GLYPH_ICONS[name]
    doc.add(g(fn("#000000"), transform="translate(0 2)", opacity="0.3"))
    doc.add(g(fn("#ffffff")))
    return doc


def generate(root, catalogue):
    os.makedirs(os.path.join(root, "icons"), exist_ok=True)
    for name, rel in catalogue["icons"].items():
        if name not in GLYPH_ICONS and name not in COLOUR_ICONS:
            raise SystemExit(f"no design for icon {name}")
        icon(name).save(os.path.join(root, rel))
