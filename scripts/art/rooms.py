#!/usr/bin/env python3
# Writes the nine rooms (assets/models/Room/Room_Default.json, Room_1..8.json), the fourteen
# monitors (assets/models/Equipment/Monitor_1..14.json) and their sprites (assets/sprites/room/,
# assets/sprites/monitor/). Room units are design pixels at the basic camera distance, y up, the
# origin at the screen centre of the basic view; the desk top is at y = 0.
import math
import random

from artkit import svg, model, shade, rect, ellipse, circle, path, line, star, heart, OUTLINE

R = "room"
M = "monitor"
W = "#FFFFFF"
WALL_W, WALL_H = 1800, 1800   # wall: y from -280 up to 1520 (the basic view shows up to 960)
FLOOR_H = 1400                # floor: y from -280 down to -1680


def stripes(colour, every=180, width=60):
    return [rect(x, 0, width, WALL_H, colour, stroke=None, extra=' opacity="0.35"') for x in range(60, WALL_W, every)]


def window_sky(x, y, w, h, sky="#8FD8FF", night=False):
    out = [rect(x, y, w, h, W, rx=36), rect(x + 22, y + 22, w - 44, h - 44, sky, rx=20, sw=4)]
    if night:
        out += [circle(x + w - 90, y + 100, 40, "#FFF4B0", stroke=None)]
        rnd = random.Random(x + y)
        out += [star(x + 40 + rnd.random() * (w - 80), y + 40 + rnd.random() * (h - 80), 9, "#FFF4B0", stroke=None)
                for _ in range(7)]
    else:
        out += [circle(x + w - 90, y + 100, 46, "#FFE66D", stroke=None),
                ellipse(x + 120, y + h * 0.55, 80, 34, W, stroke=None), ellipse(x + 180, y + h * 0.5, 60, 30, W, stroke=None)]
    out += [rect(x + w / 2 - 8, y + 22, 16, h - 44, W, stroke=None), rect(x + 22, y + h / 2 - 8, w - 44, 16, W, stroke=None)]
    return out


def shelf(x, y, items):
    out = [rect(x, y, 340, 26, "#C77B4A", rx=13)]
    cx = x + 30
    for kind, colour in items:
        if kind == "plant":
            out += [rect(cx, y - 70, 64, 70, "#4FD1C5", rx=14), ellipse(cx + 32, y - 84, 48, 32, "#5BC26A")]
            cx += 90
        elif kind == "box":
            out += [rect(cx, y - 56, 58, 56, colour, rx=10)]
            cx += 80
        elif kind == "book":
            out += [rect(cx, y - 96, 28, 96, colour, rx=4), rect(cx + 30, y - 86, 28, 86, shade(colour, -0.2), rx=4)]
            cx += 80
        elif kind == "frame":
            out += [rect(cx, y - 100, 80, 100, colour, rx=10), heart(cx + 40, y - 52, 16, "#FF6FA5")]
            cx += 100
    return out


def string_lights(y, colours):
    out = [path(f"M0 {y} Q450 {y + 110} 900 {y} Q1350 {y - 110} 1800 {y}", "none", "#8C6A9E", 5)]
    for i in range(14):
        t = (i + 0.5) / 14
        x = 1800 * t
        yy = y + 110 * math.sin(t * 2 * math.pi) * 0.5
        out.append(circle(x, yy + 22, 14, colours[i % len(colours)], stroke=None))
    return out


# Each room: "back" in wall coordinates (1800 x 1800, the wall's top is 1240 design pixels above the
# floor line), "deco" in the screen's design coordinates of the basic view (1080 wide, the floor
# line at y = 1240), floor colours, and the desk / chair / rug tints. The streamer's head is at
# about (600, 460), the chat panel at x 64..494, y 790..1130, the right-hand buttons at x > 940.
OX, OY = 360, 560  # wall coordinates of the basic view's top-left corner


def rooms():
    rooms = {}
    # Default: the tiny studio flat (pink stripes, a window, a shelf, string lights).
    rooms["Default"] = dict(
        back=[rect(0, 0, WALL_W, WALL_H, "#FFD6E6", stroke=None), *stripes(W),
              *string_lights(OY + 300, ["#FFD34E", "#FF6FA5", "#4FD1C5", "#6EC6FF"])],
        deco=[*window_sky(760, 330, 300, 380), *shelf(60, 640, [("plant", None), ("box", "#FF6FA5"), ("box", "#7C5CFF")])],
        floor=["#FFB86B", "#F0904A"], desk="#A8704C", chair="#FF8FB8", rug="#9B82FF")
    # 1 cozy little room: beige, wood panels, pictures, a lamp.
    rooms["1"] = dict(
        back=[rect(0, 0, WALL_W, WALL_H, "#F6E7D2", stroke=None), rect(0, OY + 900, WALL_W, 600, "#D9B48A", stroke=None),
              *[rect(x, OY + 930, 150, 300, "#C89E70", rx=10, sw=3) for x in range(30, WALL_W, 180)]],
        deco=[rect(70, 330, 180, 150, "#FFFFFF", rx=10), rect(88, 348, 144, 114, "#9ED0A0", rx=4, sw=3),
              rect(280, 350, 120, 150, "#FFFFFF", rx=10), circle(340, 425, 36, "#FFB35C", stroke=None),
              *window_sky(770, 330, 280, 360, sky="#BDE6FF"),
              *shelf(60, 640, [("book", "#E2583E"), ("book", "#4F7CFF"), ("plant", None)])],
        floor=["#C98F55", "#A8704C"], desk="#8A5A3C", chair="#E0904A", rug="#E2583E")
    # 2 pastel dream room: lavender, clouds, stars, a heart window, plushies.
    rooms["2"] = dict(
        back=[rect(0, 0, WALL_W, WALL_H, "#E6DBFF", stroke=None),
              *[ellipse(x, y, 110, 44, W, stroke=None, extra=' opacity="0.8"') for x, y in ((300, 700), (1500, 760), (900, 640))],
              *[star(x, y, 26, "#FFE066", stroke=None) for x, y in ((180, 1000), (620, 860), (1300, 700), (1600, 1100), (420, 1300))]],
        deco=[heart(900, 500, 150, "#FFFFFF", OUTLINE, 6), heart(900, 500, 130, "#BDE6FF", stroke=None),
              *shelf(60, 640, [("box", "#FFB5D3"), ("frame", "#FFFFFF"), ("box", "#8FD8FF")])],
        floor=["#FFE3F0", "#FFC9DD"], desk="#FFFFFF", chair="#C9A8FF", rug="#FF9EC4")
    # 3 neon gaming room: dark navy, neon strips, hexagon panels, a poster.
    hexes = []
    for x, y, c in ((800, 400, "#FF4FD8"), (886, 450, "#4FE3FF"), (800, 500, "#8C6BFF"), (886, 550, "#FF4FD8"),
                    (972, 500, "#4FE3FF")):
        pts = " ".join(f"{x + 50 * math.cos(a * math.pi / 3):.0f},{y + 50 * math.sin(a * math.pi / 3):.0f}" for a in range(6))
        hexes.append(f'<polygon points="{pts}" fill="{c}" opacity="0.85" stroke="#1B1430" stroke-width="6"/>')
    rooms["3"] = dict(
        back=[rect(0, 0, WALL_W, WALL_H, "#1E1B3A", stroke=None),
              rect(0, OY + 290, WALL_W, 16, "#FF4FD8", stroke=None), rect(0, OY + 1180, WALL_W, 16, "#4FE3FF", stroke=None)],
        deco=[*hexes, rect(90, 360, 230, 330, "#2B2860", rx=16, stroke="#4FE3FF", sw=6),
              path("M140 640 L205 420 L270 640 Z", "#FF4FD8", stroke=None), circle(205, 490, 26, "#4FE3FF", stroke=None)],
        floor=["#2B2860", "#1B1430"], desk="#3A3570", chair="#FF4FD8", rug="#4FE3FF")
    # 4 book cafe: sage green, a tall bookshelf, a coffee sign, hanging plants.
    books = []
    colours = ["#E2583E", "#4F7CFF", "#FFD34E", "#5BC26A", "#C9A8FF", "#FF9EC4"]
    for row in range(4):
        x = 780
        for i in range(6):
            books.append(rect(x, 330 + row * 150 + 20, 34, 110 - (i % 3) * 14, colours[(i + row) % 6], rx=4, sw=3))
            x += 42
    rooms["4"] = dict(
        back=[rect(0, 0, WALL_W, WALL_H, "#CFE6C8", stroke=None),
              *[e for x in (200, 1600) for e in (line(f"M{x} 0 L{x} {OY + 260}", OUTLINE, 4), ellipse(x, OY + 300, 60, 50, "#5BC26A"))]],
        deco=[rect(760, 310, 290, 640, "#8A5A3C", rx=16),
              *[rect(770, 330 + r * 150 + 130, 270, 14, "#6B4028", stroke=None) for r in range(4)], *books,
              circle(190, 450, 110, "#FFFFFF"), path("M135 410 L245 410 L234 500 Q190 520 146 500 Z", "#A8704C"),
              path("M245 430 Q282 450 245 478", "none", OUTLINE, 8)],
        floor=["#B98A5C", "#9A6E44"], desk="#6B4028", chair="#5BC26A", rug="#FFD34E")
    # 5 campsite: night sky, pine trees, a tent, string lights.
    rooms["5"] = dict(
        back=[rect(0, 0, WALL_W, WALL_H, "#2A3560", stroke=None),
              *[star(x, y, 10, "#FFF4B0", stroke=None) for x, y in ((200, 600), (500, 820), (800, 660), (1100, 760),
                                                                    (1650, 900), (300, 1060), (950, 980), (1400, 700))],
              rect(0, OY + 1000, WALL_W, 300, "#5BA86A", stroke=None),
              *[path(f"M{x} {OY + 1010} L{x + 90} {OY + 600} L{x + 180} {OY + 1010} Z", "#2F6B4F", stroke=None)
                for x in (100, 300, 1380, 1560)],
              *string_lights(OY + 300, ["#FFD34E", "#FF9E5C"])],
        deco=[circle(900, 420, 60, "#FFF4B0", stroke=None),
              path("M60 1010 L230 700 L400 1010 Z", "#F29A3C"), path("M230 700 L180 1010 L280 1010 Z", "#FFD34E")],
        floor=["#7CC47F", "#5BA86A"], desk="#8A5A3C", chair="#F29A3C", rug="#C98F55")
    # 6 space station: purple metal panels, a porthole with a ringed planet.
    rooms["6"] = dict(
        back=[rect(0, 0, WALL_W, WALL_H, "#3B3366", stroke=None),
              *[rect(x, y, 280, 260, "#4A4080", rx=20, stroke="#2A2450", sw=6) for x in range(30, WALL_W, 300)
                for y in range(40, WALL_H, 290)]],
        deco=[circle(880, 470, 190, "#C9C3E6", OUTLINE, 10), circle(880, 470, 160, "#12102A", stroke=None),
              circle(850, 470, 60, "#FF9E5C", stroke=None), ellipse(850, 470, 110, 22, "none", "#FFD34E", 8),
              *[star(780 + i * 45, 380 + (i * 97) % 180, 7, W, stroke=None) for i in range(5)],
              rect(60, 380, 330, 200, "#12102A", rx=20, stroke="#4FE3FF", sw=6),
              line("M90 540 L160 460 L220 510 L300 420 L370 480", "#4FE3FF", 6)],
        floor=["#5A5090", "#3B3366"], desk="#C9C3E6", chair="#7FD1FF", rug="#8C6BFF")
    # 7 ocean-view studio: a wide window on the sea, sand walls, a palm.
    rooms["7"] = dict(
        back=[rect(0, 0, WALL_W, WALL_H, "#FFF1DA", stroke=None)],
        deco=[rect(-160, 300, 1400, 640, W, rx=40), rect(-130, 330, 1340, 580, "#9ED8FF", rx=24, sw=4),
              rect(-130, 680, 1340, 230, "#4FA8E0", stroke=None), circle(900, 480, 80, "#FFE066", stroke=None),
              path("M-130 700 Q100 660 300 700 T700 700 T1100 700 T1210 700", "none", W, 8),
              rect(530, 330, 20, 580, W, stroke=None),
              path("M110 1240 Q90 960 150 760", "none", "#8A5A3C", 26),
              *[path(f"M150 760 Q{150 + dx} {760 + dy} {150 + dx * 1.6} {760 + dy * 1.8}", "none", "#5BC26A", 22)
                for dx, dy in ((110, -30), (-110, -30), (70, 60), (-70, 60))]],
        floor=["#F6DDB0", "#E8C68E"], desk="#FFFFFF", chair="#4FA8E0", rug="#7FD1FF")
    # 8 penthouse: night city through tall windows, gold lamps, marble floor.
    city = []
    rnd = random.Random(8)
    for x in range(-120, 1200, 66):
        h = rnd.randint(140, 420)
        city.append(rect(x, 960 - h, 56, h, "#3A3570", stroke=None))
        for wy in range(960 - h + 20, 940, 46):
            if rnd.random() < 0.6:
                city.append(rect(x + 14, wy, 12, 18, "#FFE066", stroke=None))
    rooms["8"] = dict(
        back=[rect(0, 0, WALL_W, WALL_H, "#2E2A4F", stroke=None)],
        deco=[rect(-160, 260, 1400, 720, "#1B1838", rx=20), *city,
              *[rect(-160 + i * 350, 260, 20, 720, "#D9C9A8", stroke=None) for i in range(5)],
              rect(-160, 960, 1400, 24, "#D9C9A8", stroke=None),
              *[e for x in (40, 1040) for e in (line(f"M{x} 1240 L{x} 1040", "#F2B93B", 8),
                                                 path(f"M{x - 60} 1040 L{x + 60} 1040 L{x + 40} 960 L{x - 40} 960 Z", "#FFE7A3"))]],
        floor=["#ECE6F2", "#D6CEE2"], desk="#F2B93B", chair="#7C5CFF", rug="#C9A8FF")
    for r in rooms.values():
        r["wall"] = r["back"] + [f'<g transform="translate({OX},{OY})">'] + r["deco"] + ["</g>"]
    return rooms


def floor_svg(name, top, bottom):
    svg(R, name, WALL_W, FLOOR_H, [
        '<defs><linearGradient id="f" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient></defs>',
        rect(0, 0, WALL_W, FLOOR_H, "url(#f)", stroke=None), rect(0, 0, WALL_W, 26, shade(top, -0.15), stroke=None)])


def furniture():
    # Shared pieces drawn light, tinted per room.
    svg(R, "room_desk", 900, 300, [rect(10, 6, 880, 48, W, rx=18), rect(60, 54, 40, 240, "#E6E0EE", sw=4),
                                   rect(800, 54, 40, 240, "#E6E0EE", sw=4), rect(100, 54, 700, 120, "#F4F0F8", rx=12, sw=4)])
    svg(R, "room_chair", 320, 420, [rect(20, 10, 280, 330, W, rx=80), rect(60, 50, 200, 250, "#F1EBF7", rx=60, stroke=None)])
    svg(R, "room_rug", 900, 300, [ellipse(450, 150, 440, 140, W, stroke=None, extra=' opacity="0.9"'),
                                  ellipse(450, 150, 360, 104, "#F1EBF7", stroke=None)])
    svg(R, "room_plant", 220, 380, [rect(50, 250, 120, 120, "#FF9E5C", rx=20),
                                    ellipse(110, 170, 90, 110, "#5BC26A"), ellipse(60, 220, 50, 60, "#4FAE5E"),
                                    ellipse(160, 210, 50, 64, "#4FAE5E")])
    svg(R, "room_mic", 120, 260, [rect(30, 210, 60, 40, "#3A3350", rx=12, sw=4), line("M60 210 L60 120", "#3A3350", 10),
                                  rect(26, 20, 68, 110, "#6A5A8A", rx=34), line("M40 60 L80 60 M40 84 L80 84", "#3A3350", 4)])
    svg(R, "room_lamp", 200, 700, [line("M100 690 L100 160", "#6A5A8A", 14), ellipse(100, 690, 70, 14, "#6A5A8A", stroke=None),
                                   path("M30 170 L170 170 L140 40 L60 40 Z", "#FFE7A3")])
    svg(R, "room_tutorial_plane", 200, 300, [rect(0, 0, 200, 300, "#FFE3EE", stroke=None), rect(0, 200, 200, 100, "#FFC9DD", stroke=None)])


def room_model(key, r):
    wall = f"room_{key.lower()}_wall"
    floor = f"room_{key.lower()}_floor"
    svg(R, wall, WALL_W, WALL_H, r["wall"])
    floor_svg(floor, *r["floor"])
    objects = [
        {"name": "Wall", "sprite": wall, "size": [WALL_W, WALL_H], "pos": [0, -280 + WALL_H / 2]},
        {"name": "Floor", "sprite": floor, "size": [WALL_W, FLOOR_H], "pos": [0, -280 - FLOOR_H / 2]},
        {"name": "Rug", "sprite": "room_rug", "size": [900, 300], "pos": [0, -640], "tint": r["rug"]},
        {"name": "Chair", "sprite": "room_chair", "size": [320, 420], "pos": [30, 120], "tint": r["chair"]},
        {"name": "Desk", "sprite": "room_desk", "size": [900, 300], "pos": [20, -127], "layer": "3D", "tint": r["desk"]},
        {"name": "Monitor_pos", "pos": [270, -4]},
        {"name": "Mic", "sprite": "room_mic", "size": [90, 195], "pos": [-150, 92], "layer": "3D", "tag": "HideForCamera1"},
        {"name": "Pet_pos", "pos": [250, -590], "layer": "3D"},
        {"name": "FrontPlant", "sprite": "room_plant", "size": [220, 380], "pos": [-470, -470], "layer": "3D",
         "tag": "HideForCamera3"},
        {"name": "FloorLamp", "sprite": "room_lamp", "size": [200, 700], "pos": [560, -300], "layer": "3D",
         "tag": "HideForCamera4"},
        # Viewpoints: the close-up, the basic view, a medium shot from the right, a wide tilted shot.
        {"name": "CameraPos1", "pos": [30, 260], "distance": 420},
        {"name": "CameraPos2", "pos": [0, 0], "distance": 1000},
        {"name": "CameraPos3", "pos": [110, 90], "distance": 700},
        {"name": "CameraPos4", "pos": [-70, -60], "distance": 1160, "rot": -4},
    ]
    name = "Room/Room_Default" if key == "Default" else f"Room/Room_{key}"
    model(name, {"units": 0.001, "objects": objects})


# ---------------------------------------------------------------- monitors


def screen(x, y, w, h):
    # The stream on the screen: a soft picture with a play mark and a chat strip.
    return [rect(x, y, w, h, "#6EC6FF", rx=8, sw=3), rect(x + w * 0.72, y + 6, w * 0.24, h - 12, "#FFFFFF", rx=6, stroke=None,
                                                          extra=' opacity="0.6"'),
            path(f"M{x + w * 0.3} {y + h * 0.32} L{x + w * 0.3} {y + h * 0.68} L{x + w * 0.5} {y + h * 0.5} Z", W, stroke=None)]


def monitor(x, y, w, h, bezel="#2B2342", stand=True, curve=False):
    out = []
    if stand:
        out += [rect(x + w / 2 - 14, y + h, 28, 40, bezel, sw=4), rect(x + w / 2 - 60, y + h + 34, 120, 16, bezel, rx=8, sw=4)]
    if curve:
        out += [path(f"M{x} {y + 10} Q{x + w / 2} {y - 14} {x + w} {y + 10} L{x + w} {y + h} Q{x + w / 2} {y + h - 18} {x} {y + h} Z",
                     bezel)]
    else:
        out += [rect(x, y, w, h, bezel, rx=14)]
    out += screen(x + 10, y + 10, w - 20, h - 22)
    return out


MONITORS = [
    # 1 an old box TV
    (220, 220, lambda: [rect(10, 20, 200, 170, "#E8DCC8", rx=30), rect(30, 40, 130, 120, "#6EC6FF", rx=24, sw=4),
                        circle(185, 70, 9, "#E2583E"), circle(185, 100, 9, "#4FD1C5"), rect(40, 190, 140, 24, "#C9B89E", rx=6),
                        line("M80 20 L50 -10 M130 20 L160 -14", OUTLINE, 5)]),
    # 2 a small laptop
    (240, 170, lambda: [rect(30, 10, 180, 120, "#C9C3E6", rx=12), *screen(42, 22, 156, 96),
                        path("M0 150 L30 128 L210 128 L240 150 Z", "#B0A8D6")]),
    # 3 a plain monitor
    (230, 220, lambda: monitor(10, 10, 210, 150)),
    # 4 a white monitor with a webcam
    (240, 230, lambda: monitor(10, 20, 220, 150, "#F4F0F8") + [rect(100, 0, 40, 22, "#3A3350", rx=8), circle(120, 11, 5, "#6EC6FF", stroke=None)]),
    # 5 two monitors
    (280, 210, lambda: monitor(0, 20, 150, 110) + monitor(130, 10, 150, 120)),
    # 6 a pink monitor with bunny ears
    (240, 260, lambda: [ellipse(70, 40, 22, 46, "#FFB5D3"), ellipse(170, 40, 22, 46, "#FFB5D3")] +
     monitor(10, 60, 220, 140, "#FF9EC4")),
    # 7 a curved wide monitor
    (280, 200, lambda: monitor(0, 20, 280, 120, curve=True)),
    # 8 a monitor and a ring light
    (280, 250, lambda: [circle(230, 60, 46, "none", "#FFF4B0", 14), circle(230, 60, 46, "none", OUTLINE, 3),
                        line("M230 106 L230 240", OUTLINE, 6)] + monitor(0, 60, 190, 130)),
    # 9 a gaming monitor with a glow underneath
    (270, 220, lambda: [ellipse(135, 200, 130, 18, "#FF4FD8", stroke=None, extra=' opacity="0.55"')] +
     monitor(10, 20, 250, 140, "#1E1B3A") + [rect(20, 150, 230, 6, "#4FE3FF", stroke=None)]),
    # 10 two monitors and a boom microphone
    (280, 260, lambda: monitor(0, 70, 140, 100) + monitor(130, 60, 150, 110) +
     [line("M250 60 L200 10 L150 30", OUTLINE, 6), rect(132, 20, 34, 50, "#6A5A8A", rx=16)]),
    # 11 three monitors
    (280, 200, lambda: monitor(0, 30, 100, 90) + monitor(90, 10, 110, 110) + monitor(190, 30, 90, 90)),
    # 12 an ultra-wide curved monitor with lights
    (280, 210, lambda: [ellipse(140, 60, 150, 80, "#8C6BFF", stroke=None, extra=' opacity="0.35"')] +
     monitor(0, 30, 280, 110, "#1E1B3A", curve=True) + [rect(10, 140, 260, 6, "#FF4FD8", stroke=None)]),
    # 13 a studio set: monitor, camera and a control pad
    (280, 240, lambda: monitor(40, 40, 200, 130, "#3A3350") +
     [rect(0, 0, 60, 40, "#3A3350", rx=10), circle(30, 20, 12, "#6EC6FF"), line("M30 40 L30 90", OUTLINE, 6),
      rect(200, 200, 70, 36, "#3A3350", rx=8)] +
     [rect(206 + i * 22, 206, 16, 10, c, rx=3, stroke=None) for i, c in enumerate(("#FF4FD8", "#4FE3FF", "#FFE066"))]),
    # 14 floating holographic screens
    (280, 250, lambda: [ellipse(140, 236, 90, 12, "#4FE3FF", stroke=None, extra=' opacity="0.6"'),
                        rect(30, 40, 220, 130, "#8FF0FF", rx=10, stroke="#4FE3FF", sw=4, extra=' opacity="0.55"'),
                        rect(0, 10, 90, 60, "#C9A8FF", rx=8, stroke="#8C6BFF", sw=3, extra=' opacity="0.6"'),
                        rect(200, 150, 80, 50, "#FFB5E0", rx=8, stroke="#FF4FD8", sw=3, extra=' opacity="0.6"'),
                        path("M120 80 L120 130 L160 105 Z", W, stroke=None), rect(110, 200, 60, 30, "#3A3350", rx=10)]),
]


def monitors():
    for i, (w, h, body) in enumerate(MONITORS, 1):
        name = f"equip_monitor_{i}"
        svg(M, name, w, h, body())
        model(f"Equipment/Monitor_{i}", {"units": 0.001, "objects": [
            {"name": "Monitor", "sprite": name, "size": [w, h], "pivot": [0.5, 1.0]}]})


if __name__ == "__main__":
    furniture()
    for key, r in rooms().items():
        room_model(key, r)
    monitors()
