#!/usr/bin/env python3
"""Draws the package's bitmaps into res/<screen>/ (720x1280 and 480x800).

Only the standard library is used: shapes are rasterised here with 4x4
supersampling and written as 8-bit RGBA PNG files (zlib + struct), so the
output is the same on every run. Run from anywhere:

    python3 tools/make-bitmaps.py [--out DIR]   # DIR defaults to <repo>/res
"""
import argparse
import math
import os
import struct
import zlib

BLUE = (0x5D, 0x83, 0xFF)
BLUE_DARK = (0x3A, 0x5C, 0xD8)
GREY = (0x6E, 0x6F, 0x76)
GREY_LIGHT = (0xC8, 0xC9, 0xCE)
WHITE = (0xFA, 0xFA, 0xFA)
PAPER = (0xF4, 0xF5, 0xF8)
PRESSED = (0xD6, 0xE0, 0xFF)
# The grouped-list rows sit on the dark form and carry near-white text.
CARD = (0x2E, 0x31, 0x38)
CARD_EDGE = (0x4C, 0x50, 0x5A)
CARD_LINE = (0x45, 0x48, 0x51)
CARD_PRESSED = (0x2F, 0x4F, 0xB8)
GREEN = (0x3C, 0xB3, 0x71)
RED = (0xC2, 0x47, 0x47)

SS = 4  # supersampling per axis


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[(0, 0, 0, 0)] * w for _ in range(h)]

    def paint(self, inside, color, alpha=1.0):
        """Composites color over every pixel, weighted by how much of it inside() covers."""
        r, g, b = color
        for y in range(self.h):
            row = self.px[y]
            for x in range(self.w):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS):
                            hits += 1
                if not hits:
                    continue
                a = alpha * hits / (SS * SS)
                dr, dg, db, da = row[x]
                da /= 255.0
                oa = a + da * (1 - a)
                if oa <= 0:
                    continue
                mix = lambda s, d: (s * a + d * da * (1 - a)) / oa
                row[x] = (round(mix(r, dr)), round(mix(g, dg)), round(mix(b, db)), round(oa * 255))

    def png(self):
        raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in self.px)
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        return (b"\x89PNG\r\n\x1a\n" +
                chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# Shapes: predicates over a point (x, y) in pixel units.
def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, width):
    return lambda x, y: (r - width) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def segment(ax, ay, bx, by, width):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= (width / 2) ** 2
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


# Drawings, each for a canvas of w x h.
def check_box(w, h, fill, border):
    c = Canvas(w, h)
    m = w * 0.08
    c.paint(rounded_rect(m, m, w - m, h - m, w * 0.14), border)
    c.paint(rounded_rect(m + w * 0.06, m + h * 0.06, w - m - w * 0.06, h - m - h * 0.06, w * 0.09), fill)
    return c


def check_mark(w, h, color):
    c = Canvas(w, h)
    s = w * 0.1
    c.paint(union(segment(w * 0.26, h * 0.52, w * 0.44, h * 0.70, s),
                  segment(w * 0.44, h * 0.70, w * 0.76, h * 0.32, s)), color)
    return c


def circle_button(w, h, fill, border):
    c = Canvas(w, h)
    c.paint(circle(w / 2, h / 2, w / 2 - 1), border)
    c.paint(circle(w / 2, h / 2, w / 2 - 1 - w * 0.05), fill)
    return c


def back_arrow(w, h, color):
    c = Canvas(w, h)
    s = w * 0.1
    c.paint(union(segment(w * 0.62, h * 0.22, w * 0.34, h * 0.5, s),
                  segment(w * 0.34, h * 0.5, w * 0.62, h * 0.78, s)), color)
    return c


def blank(w, h):
    """Nothing drawn: fully transparent (an unchecked box shows no mark)."""
    return Canvas(w, h)


def group_bg(w, h, part, fill, border, line=GREY_LIGHT):
    """A grouped-list row background: top, center, bottom or single (all corners)."""
    c = Canvas(w, h)
    r = w * 0.18
    top = -r if part in ("center", "bottom") else 0
    bottom = h + r if part in ("center", "top") else h
    c.paint(rounded_rect(0, top, w, bottom, r), border)
    c.paint(rounded_rect(2, top + 2, w - 2, bottom - (0 if part in ("center", "top") else 2), r - 2), fill)
    if part in ("top", "center"):
        c.paint(lambda x, y: y >= h - 1.5 and 2 <= x <= w - 2, line)
    return c


def spinner(w, h, frame, frames):
    c = Canvas(w, h)
    c.paint(ring(w / 2, h / 2, w * 0.42, w * 0.09), GREY_LIGHT)
    for k in range(8):
        angle = 2 * math.pi * (frame / frames - k / 48.0)
        cx = w / 2 + w * 0.375 * math.sin(angle)
        cy = h / 2 - h * 0.375 * math.cos(angle)
        c.paint(circle(cx, cy, w * 0.075), BLUE, alpha=1.0 - k / 8.0)
    return c


def popup_button(w, h, fill, border):
    c = Canvas(w, h)
    c.paint(rounded_rect(1, 1, w - 1, h - 1, h * 0.2), border)
    c.paint(rounded_rect(3, 3, w - 3, h - 3, h * 0.2 - 2), fill)
    return c


def flat(w, h, color):
    c = Canvas(w, h)
    c.paint(lambda x, y: True, color)
    c.paint(lambda x, y: y <= 1.5, GREY_LIGHT)
    return c


def account_icon(w, h):
    c = Canvas(w, h)
    c.paint(rounded_rect(0, 0, w, h, w * 0.22), BLUE)
    c.paint(circle(w / 2, h * 0.38, w * 0.16), WHITE)
    c.paint(lambda x, y: (x - w / 2) ** 2 / (w * 0.3) ** 2 + (y - h * 0.86) ** 2 / (h * 0.3) ** 2 <= 1
            and y <= h * 0.8, WHITE)
    return c


def varnek_icon(w, h):
    c = Canvas(w, h)
    c.paint(circle(w / 2, h / 2, w / 2 - 0.5), BLUE)
    s = w * 0.12
    c.paint(union(segment(w * 0.28, h * 0.3, w * 0.5, h * 0.72, s),
                  segment(w * 0.5, h * 0.72, w * 0.72, h * 0.3, s)), WHITE)
    return c


def advice_icon(w, h, color):
    c = Canvas(w, h)
    s = w * 0.12
    c.paint(union(ring(w / 2, h * 0.36, w * 0.2, s),
                  segment(w / 2, h * 0.56, w / 2, h * 0.64, s)), color)
    c.paint(circle(w / 2, h * 0.82, s * 0.7), color)
    return c


def refresh_icon(w, h, color):
    c = Canvas(w, h)
    arc = ring(w / 2, h / 2, w * 0.34, w * 0.1)
    c.paint(lambda x, y: arc(x, y) and not (x > w / 2 and y < h / 2), color)
    c.paint(lambda x, y: (y >= h * 0.1 and y <= h * 0.42 and x >= w * 0.5 and
                          x - w * 0.5 <= (y - h * 0.1)), color)
    return c


def cross_icon(w, h, color):
    c = Canvas(w, h)
    s = w * 0.1
    c.paint(union(segment(w * 0.28, h * 0.28, w * 0.72, h * 0.72, s),
                  segment(w * 0.72, h * 0.28, w * 0.28, h * 0.72, s)), color)
    return c


def help_icon(w, h, color):
    c = Canvas(w, h)
    c.paint(ring(w / 2, h / 2, w * 0.42, w * 0.08), color)
    s = w * 0.09
    c.paint(union(segment(w * 0.4, h * 0.36, w * 0.5, h * 0.28, s),
                  segment(w * 0.5, h * 0.28, w * 0.6, h * 0.38, s),
                  segment(w * 0.6, h * 0.38, w * 0.5, h * 0.52, s),
                  segment(w * 0.5, h * 0.52, w * 0.5, h * 0.6, s)), color)
    c.paint(circle(w / 2, h * 0.72, s * 0.7), color)
    return c


def remove_icon(w, h, color):
    c = Canvas(w, h)
    s = w * 0.08
    c.paint(segment(w * 0.22, h * 0.26, w * 0.78, h * 0.26, s), color)
    c.paint(segment(w * 0.4, h * 0.18, w * 0.6, h * 0.18, s), color)
    body = rounded_rect(w * 0.28, h * 0.32, w * 0.72, h * 0.84, w * 0.06)
    inner = rounded_rect(w * 0.28 + s, h * 0.32, w * 0.72 - s, h * 0.84 - s, w * 0.03)
    c.paint(lambda x, y: body(x, y) and not inner(x, y), color)
    return c


def bitmaps():
    """(file name, (w, h) at 720x1280, (w, h) at 480x800, drawing(w, h))."""
    items = [
        ("00_check_bg.png", (64, 64), (44, 44), lambda w, h: check_box(w, h, WHITE, GREY)),
        ("00_check_bg_press.png", (64, 64), (44, 44), lambda w, h: check_box(w, h, PRESSED, BLUE)),
        ("00_check_checking.png", (64, 64), (44, 44), lambda w, h: check_mark(w, h, BLUE)),
        ("00_check_unchecking.png", (64, 64), (44, 44), blank),
        ("00_circle_button.png", (72, 72), (48, 48), lambda w, h: circle_button(w, h, WHITE, GREY_LIGHT)),
        ("00_circle_button_press.png", (72, 72), (48, 48), lambda w, h: circle_button(w, h, PRESSED, BLUE)),
        ("00_icon_Back_02.png", (72, 72), (48, 48), lambda w, h: back_arrow(w, h, WHITE)),
        ("00_icon_Back_02_press.png", (72, 72), (48, 48), lambda w, h: back_arrow(w, h, PRESSED)),
        ("00_popup_button.#.png", (60, 72), (40, 48), lambda w, h: popup_button(w, h, WHITE, GREY_LIGHT)),
        ("00_popup_button_press.#.png", (60, 72), (40, 48), lambda w, h: popup_button(w, h, PRESSED, BLUE)),
        ("00_popup_button_bg.#.png", (60, 100), (40, 66), lambda w, h: flat(w, h, PAPER)),
        ("A01-14_Account_main_icon.png", (117, 117), (78, 78), account_icon),
        ("A01-14_icon_advice.png", (44, 44), (30, 30), lambda w, h: advice_icon(w, h, GREY)),
        ("A01-14_icon_advice_press.png", (44, 44), (30, 30), lambda w, h: advice_icon(w, h, BLUE)),
        ("A01-14_icon_refresh.png", (56, 56), (38, 38), lambda w, h: refresh_icon(w, h, WHITE)),
        ("A01-14_icon_refresh_press.png", (56, 56), (38, 38), lambda w, h: refresh_icon(w, h, PRESSED)),
        ("A01-14_title_icon_cancel.png", (56, 56), (38, 38), lambda w, h: cross_icon(w, h, WHITE)),
        ("A01-14_title_icon_cancel_press.png", (56, 56), (38, 38), lambda w, h: cross_icon(w, h, PRESSED)),
        ("A01-14_title_icon_help_web.png", (56, 56), (38, 38), lambda w, h: help_icon(w, h, WHITE)),
        ("A01-14_title_icon_help_press_web.png", (56, 56), (38, 38), lambda w, h: help_icon(w, h, PRESSED)),
        ("A01-14_title_icon_remove_web.png", (56, 56), (38, 38), lambda w, h: remove_icon(w, h, WHITE)),
        ("A01-14_title_icon_remove_press_web.png", (56, 56), (38, 38), lambda w, h: remove_icon(w, h, PRESSED)),
        ("A01-16_icon_varnek.png", (56, 56), (38, 38), varnek_icon),
    ]
    # Grouped-list row backgrounds: "_ef" is the normal state, the plain name the pressed one.
    # Dark, for the light text the screens put on them.
    for part, suffix in (("single", ""), ("top", "_top"), ("center", "_center"), ("bottom", "_bottom")):
        items.append(("00_list_group_bg%s_ef.#.png" % suffix, (64, 64), (44, 44),
                      lambda w, h, p=part: group_bg(w, h, p, CARD, CARD_EDGE, CARD_LINE)))
        items.append(("00_list_group_bg%s.#.png" % suffix, (64, 64), (44, 44),
                      lambda w, h, p=part: group_bg(w, h, p, CARD_PRESSED, BLUE, CARD_LINE)))
    # The busy animation: 30 frames of a turning dot trail.
    for i in range(30):
        items.append(("00_list_process_%02d.png" % (i + 1), (88, 88), (64, 64),
                      lambda w, h, f=i: spinner(w, h, f, 30)))
    return items


def main():
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(repo, "res"))
    args = parser.parse_args()
    for folder, index in (("720x1280", 1), ("480x800", 2)):
        target = os.path.join(args.out, folder)
        os.makedirs(target, exist_ok=True)
        for item in bitmaps():
            name, size, draw = item[0], item[index], item[3]
            with open(os.path.join(target, name), "wb") as f:
                f.write(draw(*size).png())
    print("bitmaps written to %s" % args.out)


if __name__ == "__main__":
    main()
