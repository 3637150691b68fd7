#!/usr/bin/env python3
# Writes the fourteen pets: shared part sprites drawn in white (tinted per pet) under
# assets/sprites/pet/, two shared rigs with the six animations (assets/models/Pet/Quadruped.json
# and Bird.json) and Pet_1..14.json, each a rig with its own shapes and colours.
from artkit import svg, model, rect, ellipse, circle, path, line, star, OUTLINE

F = "pet"
W = "#FFFFFF"
SHADE = "#E6E0EE"


def sprites():
    svg(F, "pet_body_oval", 180, 120, [ellipse(90, 60, 84, 54, W), ellipse(96, 80, 56, 24, SHADE, stroke=None)])
    svg(F, "pet_body_round", 130, 120, [ellipse(65, 60, 60, 56, W), ellipse(70, 82, 38, 22, SHADE, stroke=None)])
    svg(F, "pet_head_round", 110, 100, [ellipse(55, 50, 50, 46, W)])
    svg(F, "pet_head_long", 120, 100, [path("M20 30 Q30 4 70 6 Q112 10 114 56 Q112 94 66 94 Q24 92 14 64 Z", W)])
    svg(F, "pet_ear_pointy", 40, 50, [path("M6 46 L18 4 L36 44 Z", W)])
    svg(F, "pet_ear_floppy", 40, 60, [path("M10 6 Q38 4 32 40 Q26 58 12 52 Q2 30 10 6 Z", W)])
    svg(F, "pet_ear_round", 44, 44, [circle(22, 22, 18, W)])
    svg(F, "pet_ear_long", 34, 64, [ellipse(17, 32, 13, 28, W)])
    svg(F, "pet_horn", 34, 50, [path("M8 46 Q6 18 26 4 Q20 24 26 46 Z", W)])
    svg(F, "pet_horn_unicorn", 30, 70, [path("M4 66 L15 2 L26 66 Z", "#FFE066"), line("M8 48 L22 40", OUTLINE, 3),
                                        line("M10 30 L20 24", OUTLINE, 3)])
    svg(F, "pet_comb", 60, 40, [path("M6 36 Q8 10 20 18 Q24 0 34 14 Q42 0 48 18 Q58 14 54 36 Z", W)])
    svg(F, "pet_beak", 46, 30, [path("M4 6 L42 15 L4 26 Z", W)])
    svg(F, "pet_bill", 56, 30, [path("M4 6 Q50 2 52 15 Q50 28 4 24 Z", W)])
    svg(F, "pet_muzzle", 64, 48, [ellipse(32, 24, 28, 20, W), ellipse(40, 18, 9, 6, "#4A3B63", stroke=None),
                                  line("M40 26 Q36 34 28 32", OUTLINE, 3)])
    svg(F, "pet_snout_pig", 50, 40, [ellipse(25, 20, 22, 17, W), ellipse(18, 20, 4, 6, "#B0466A", stroke=None),
                                     ellipse(32, 20, 4, 6, "#B0466A", stroke=None)])
    svg(F, "pet_leg", 34, 70, [rect(5, 4, 24, 62, W, rx=11), rect(5, 50, 24, 16, SHADE, rx=6, sw=4)])
    svg(F, "pet_leg_bird", 30, 44, [line("M15 2 L15 34", "#F29A3C", 6), line("M4 40 L15 34 L26 40", "#F29A3C", 5)])
    svg(F, "pet_tail_curl", 50, 50, [path("M8 40 Q4 8 28 8 Q46 10 42 28 Q38 40 26 34", "none", OUTLINE, 12),
                                     path("M8 40 Q4 8 28 8 Q46 10 42 28 Q38 40 26 34", "none", W, 7)])
    svg(F, "pet_tail_fluff", 60, 50, [ellipse(30, 25, 26, 20, W)])
    svg(F, "pet_tail_thin", 20, 80, [line("M10 4 Q16 40 8 64", OUTLINE, 7), ellipse(8, 68, 8, 10, W)])
    svg(F, "pet_tail_horse", 50, 90, [path("M10 6 Q50 30 40 84 Q20 70 6 30 Z", W)])
    svg(F, "pet_tail_feather", 50, 50, [path("M6 40 L40 6 L46 26 L30 30 L42 44 Z", W)])
    svg(F, "pet_wing", 70, 50, [path("M6 10 Q60 0 66 30 Q40 48 10 40 Q0 24 6 10 Z", W)])
    svg(F, "pet_wool", 200, 140, [path("M20 80 Q0 50 30 34 Q30 6 64 14 Q80 -4 104 10 Q130 -2 146 18 Q180 12 178 44 "
                                       "Q200 64 180 90 Q188 124 150 122 Q130 140 104 126 Q80 140 60 124 Q24 130 26 104 "
                                       "Q4 100 20 80 Z", W)])
    svg(F, "pet_wool_head", 90, 60, [path("M8 44 Q0 20 22 18 Q28 0 46 8 Q62 -2 72 14 Q92 16 84 40 Q60 54 8 44 Z", W)])
    svg(F, "pet_spots", 180, 120, [path("M30 40 Q50 20 70 40 Q64 64 40 60 Q24 56 30 40 Z", "#3A3350", stroke=None),
                                   path("M110 30 Q140 22 146 48 Q128 66 110 52 Z", "#3A3350", stroke=None),
                                   ellipse(96, 88, 16, 10, "#3A3350", stroke=None)])
    svg(F, "pet_mane", 70, 110, [path("M50 6 Q70 40 60 100 Q40 90 30 60 Q10 50 14 20 Q30 2 50 6 Z", W)])
    svg(F, "pet_mane_rainbow", 70, 110, [
        path("M50 6 Q70 40 60 100 Q40 90 30 60 Q10 50 14 20 Q30 2 50 6 Z", "#FF9EC4"),
        path("M46 14 Q60 44 54 88 Q42 80 36 58 Q24 50 24 26 Q34 12 46 14 Z", "#FFE066", stroke=None),
        path("M42 24 Q52 46 48 74 Q40 68 38 54 Q32 46 32 32 Z", "#8FD8FF", stroke=None)])
    svg(F, "pet_eyes_open", 44, 24, [circle(10, 12, 7, "#3E3558", stroke=None), circle(34, 12, 7, "#3E3558", stroke=None),
                                     circle(12, 9, 2.5, W, stroke=None), circle(36, 9, 2.5, W, stroke=None)])
    svg(F, "pet_eyes_closed", 44, 24, [line("M3 12 Q10 18 17 12", "#3E3558", 4), line("M27 12 Q34 18 41 12", "#3E3558", 4)])
    svg(F, "pet_eyes_happy", 44, 24, [line("M3 16 Q10 6 17 16", "#3E3558", 4), line("M27 16 Q34 6 41 16", "#3E3558", 4)])
    svg(F, "pet_cheeks", 80, 20, [ellipse(12, 10, 10, 6, "#FF9EC4", stroke=None), ellipse(68, 10, 10, 6, "#FF9EC4", stroke=None)])
    svg(F, "pet_shadow", 200, 40, [ellipse(100, 20, 96, 16, "#4A3B63", stroke=None, extra=' opacity="0.18"')])


def part(name, parent, sprite, size, pos, pivot, order, **kw):
    j = {"name": name, "parent": parent, "sprite": sprite, "size": list(size), "pos": list(pos),
         "pivot": list(pivot), "order": order}
    j.update(kw)
    return j


def t(part_, prop, keys, ease="inout"):
    return {"part": part_, "prop": prop, "keys": [[round(a, 3), b, ease] if not isinstance(b, str) else [a, b] for a, b in keys]}


def swing(part_, length, amp, phase, cycles=1, prop="rot"):
    n = cycles * 2
    keys = [(length * i / n, (amp if (i + phase) % 2 else -amp)) for i in range(n + 1)]
    return t(part_, prop, keys)


def pet_clips(legs, head, extra_bob=0):
    walk = 0.9
    run = 0.5
    c = [
        {"name": "Idle", "length": 2.0, "loop": True,
         "tracks": [t("body", "sy", [(0, 1), (1.0, 1.04), (2.0, 1)]), t(head, "rot", [(0, 0), (1.0, 4), (2.0, 0)]),
                    t("eyes", "sprite", [(0, "pet_eyes_open"), (1.4, "pet_eyes_closed"), (1.5, "pet_eyes_open")]),
                    t("tail", "rot", [(0, -8), (1.0, 8), (2.0, -8)])]},
        {"name": "Walk", "length": walk, "loop": True,
         "tracks": [swing(l, walk, 18, i % 2) for i, l in enumerate(legs)] +
                   [t("body", "y", [(0, 0), (walk / 4, 5), (walk / 2, 0), (3 * walk / 4, 5), (walk, 0)]),
                    swing("tail", walk, 12, 0)]},
        {"name": "Run", "length": run, "loop": True,
         "tracks": [swing(l, run, 34, i % 2) for i, l in enumerate(legs)] +
                   [t("body", "y", [(0, 0), (run / 4, 12), (run / 2, 0), (3 * run / 4, 12), (run, 0)]),
                    t("body", "rot", [(0, -4), (run / 2, 4), (run, -4)]), swing("tail", run, 20, 0),
                    t("eyes", "sprite", [(0, "pet_eyes_happy")])]},
        {"name": "Jump", "length": 0.8, "loop": False,
         "tracks": [t("body", "y", [(0, 0), (0.12, -8), (0.4, 90 + extra_bob), (0.68, 0), (0.8, 0)], "out"),
                    t("body", "sy", [(0, 1), (0.12, 0.86), (0.3, 1.1), (0.68, 0.9), (0.8, 1)]),
                    t("eyes", "sprite", [(0, "pet_eyes_happy")])] +
                   [t(l, "rot", [(0, 0), (0.3, 25 if i % 2 else -25), (0.68, 0), (0.8, 0)]) for i, l in enumerate(legs)]},
        {"name": "Eat", "length": 1.2, "loop": False,
         "tracks": [t(head, "rot", [(0, 0), (0.2, -40), (0.35, -28), (0.5, -40), (0.65, -28), (0.8, -40), (1.2, 0)]),
                    t("eyes", "sprite", [(0, "pet_eyes_closed"), (1.0, "pet_eyes_open")])]},
        {"name": "Rest", "length": 3.0, "loop": True,
         "tracks": [t("body", "y", [(0, -26)]), t("body", "sy", [(0, 0.94), (1.5, 0.98), (3.0, 0.94)]),
                    t(head, "rot", [(0, -10)]), t("eyes", "sprite", [(0, "pet_eyes_closed")])] +
                   [t(l, "rot", [(0, 80 if i % 2 else -80)]) for i, l in enumerate(legs)]},
    ]
    return c


def quadruped():
    # Origin at the feet, facing right. Legs hang from the body.
    parts = [
        {"name": "root", "size": [0, 0]},
        part("shadow", "root", "pet_shadow", (200, 40), (0, 0), (0.5, 0.5), 0),
        part("body", "root", "pet_body_oval", (180, 120), (0, 56), (0.5, 1.0), 10),
        part("leg_bl", "body", "pet_leg", (34, 70), (-52, 30), (0.5, 0.1), 4),
        part("leg_fl", "body", "pet_leg", (34, 70), (40, 30), (0.5, 0.1), 5),
        part("leg_br", "body", "pet_leg", (34, 70), (-38, 26), (0.5, 0.1), 12),
        part("leg_fr", "body", "pet_leg", (34, 70), (54, 26), (0.5, 0.1), 13),
        part("tail", "body", "pet_tail_fluff", (60, 50), (-86, 80), (0.8, 0.6), 6),
        part("wool", "body", "", (200, 140), (0, 60), (0.5, 0.5), 11),
        part("spots", "body", "", (180, 120), (0, 60), (0.5, 0.5), 11),
        part("mane", "body", "", (70, 110), (70, 110), (0.5, 0.6), 20),
        part("head", "body", "pet_head_round", (110, 100), (78, 104), (0.3, 0.7), 21),
        part("ear_back", "head", "pet_ear_pointy", (40, 50), (10, 58), (0.5, 0.9), 20),
        part("ear_front", "head", "pet_ear_pointy", (40, 50), (46, 60), (0.5, 0.9), 25),
        part("horn", "head", "", (34, 50), (30, 66), (0.5, 0.9), 19),
        part("wool_head", "head", "", (90, 60), (22, 66), (0.5, 0.5), 26),
        part("eyes", "head", "pet_eyes_open", (44, 24), (34, 42), (0.5, 0.5), 27),
        part("cheeks", "head", "pet_cheeks", (80, 20), (28, 22), (0.5, 0.5), 27),
        part("snout", "head", "pet_muzzle", (64, 48), (62, 16), (0.4, 0.5), 28),
    ]
    model("Pet/Quadruped", {"parts": parts, "clips": pet_clips(["leg_bl", "leg_fl", "leg_br", "leg_fr"], "head")})


def bird():
    parts = [
        {"name": "root", "size": [0, 0]},
        part("shadow", "root", "pet_shadow", (160, 34), (0, 0), (0.5, 0.5), 0),
        part("body", "root", "pet_body_round", (130, 120), (0, 30), (0.5, 1.0), 10),
        part("leg_l", "root", "pet_leg_bird", (30, 44), (-18, 40), (0.5, 0.05), 5),
        part("leg_r", "root", "pet_leg_bird", (30, 44), (18, 40), (0.5, 0.05), 6),
        part("tail", "body", "pet_tail_feather", (50, 50), (-62, 70), (0.8, 0.6), 4),
        part("wing", "body", "pet_wing", (70, 50), (-6, 56), (0.3, 0.3), 15),
        part("head", "body", "", (110, 100), (20, 96), (0.4, 0.4), 20),
        part("comb", "body", "", (60, 40), (26, 118), (0.5, 1.0), 9),
        part("eyes", "body", "pet_eyes_open", (44, 24), (30, 82), (0.5, 0.5), 27),
        part("cheeks", "body", "pet_cheeks", (80, 20), (26, 66), (0.5, 0.5), 27),
        part("snout", "body", "pet_beak", (46, 30), (66, 74), (0.1, 0.5), 28),
    ]
    clips = pet_clips(["leg_l", "leg_r"], "body", 10)
    for c in clips:
        if c["name"] in ("Walk", "Run", "Jump"):
            c["tracks"].append(swing("wing", c["length"], 25, 0, 2))
        if c["name"] == "Eat":
            c["tracks"].append(t("body", "rot", [(0, 0), (0.2, -30), (0.35, -18), (0.5, -30), (0.65, -18), (0.8, -30), (1.2, 0)]))
    model("Pet/Bird", {"parts": parts, "clips": clips})


# The fourteen pets: rig, sprites and tints by part.
PETS = [
    ("Bird", {"body": "#FFE066", "wing": "#FFD34E", "tail": "#FFD34E", "snout": "#F29A3C"}, {}, {}),              # chick
    ("Bird", {"body": "#FFFFFF", "wing": "#F4EEE6", "tail": "#F4EEE6", "snout": "#F29A3C", "comb": "#F25C54"},
     {"comb": "pet_comb"}, {"body": [1.15, 1.15]}),                                                             # hen
    ("Bird", {"body": "#FFFFFF", "wing": "#EAF4FF", "tail": "#EAF4FF", "snout": "#FFB23E"},
     {"snout": "pet_bill"}, {}),                                                                                # duck
    ("Quadruped", {"body": "#F7F2EA", "head": "#F7F2EA", "ear_back": "#EFE3D2", "ear_front": "#EFE3D2", "horn": "#C9B89E",
                   "leg_bl": "#F7F2EA", "leg_fl": "#F7F2EA", "leg_br": "#F7F2EA", "leg_fr": "#F7F2EA", "tail": "#F7F2EA",
                   "snout": "#FFE9EE"},
     {"ear_back": "pet_ear_floppy", "ear_front": "pet_ear_floppy", "horn": "pet_horn", "tail": "pet_tail_fluff"},
     {"body": [0.85, 0.85]}),                                                                                   # baby goat
    ("Quadruped", {"body": "#5A5068", "head": "#5A5068", "ear_back": "#4A4058", "ear_front": "#4A4058", "horn": "#D9C9A8",
                   "leg_bl": "#4A4058", "leg_fl": "#4A4058", "leg_br": "#4A4058", "leg_fr": "#4A4058", "tail": "#5A5068",
                   "snout": "#8A7F98"},
     {"ear_back": "pet_ear_floppy", "ear_front": "pet_ear_floppy", "horn": "pet_horn"}, {}),                    # black goat
    ("Quadruped", {"body": "#D9A066", "head": "#D9A066", "ear_back": "#C98F55", "ear_front": "#C98F55", "mane": "#7A4C30",
                   "leg_bl": "#C98F55", "leg_fl": "#C98F55", "leg_br": "#C98F55", "leg_fr": "#C98F55", "tail": "#7A4C30",
                   "snout": "#F2D3B0"},
     {"head": "pet_head_long", "ear_back": "pet_ear_long", "ear_front": "pet_ear_long", "mane": "pet_mane",
      "tail": "pet_tail_horse"}, {"body": [1.1, 1.1]}),                                                         # pony
    ("Quadruped", {"body": "#F0A25C", "head": "#F0A25C", "ear_back": "#E0904A", "ear_front": "#E0904A",
                   "leg_bl": "#F7F2EA", "leg_fl": "#F7F2EA", "leg_br": "#F7F2EA", "leg_fr": "#F7F2EA", "tail": "#F0A25C",
                   "snout": "#FFF6EC"},
     {"tail": "pet_tail_curl"}, {}),                                                                            # shiba
    ("Quadruped", {"body": "#FFB35C", "head": "#FFB35C", "ear_back": "#F59C3C", "ear_front": "#F59C3C",
                   "leg_bl": "#FFB35C", "leg_fl": "#FFB35C", "leg_br": "#FFB35C", "leg_fr": "#FFB35C", "tail": "#F59C3C",
                   "snout": "#FFF1DE"},
     {"tail": "pet_tail_thin"}, {"body": [0.85, 0.85]}),                                                        # ginger cat
    ("Quadruped", {"body": "#FFFFFF", "head": "#FFFFFF", "ear_back": "#F2EAF2", "ear_front": "#F2EAF2", "horn": "#E6D6B8",
                   "leg_bl": "#FFFFFF", "leg_fl": "#FFFFFF", "leg_br": "#FFFFFF", "leg_fr": "#FFFFFF", "tail": "#FFFFFF",
                   "snout": "#FFC2D6"},
     {"ear_back": "pet_ear_round", "ear_front": "pet_ear_round", "horn": "pet_horn", "spots": "pet_spots",
      "tail": "pet_tail_thin"}, {"body": [1.15, 1.1]}),                                                         # cow
    ("Quadruped", {"body": "#FFFFFF", "head": "#FFE9DD", "ear_back": "#FFE9DD", "ear_front": "#FFE9DD", "wool": "#FFFFFF",
                   "wool_head": "#FFFFFF", "leg_bl": "#FFE9DD", "leg_fl": "#FFE9DD", "leg_br": "#FFE9DD", "leg_fr": "#FFE9DD",
                   "snout": "#FFE9DD"},
     {"ear_back": "pet_ear_floppy", "ear_front": "pet_ear_floppy", "wool": "pet_wool", "wool_head": "pet_wool_head"},
     {"body": [0.8, 0.8]}),                                                                                     # lamb
    ("Quadruped", {"body": "#F3ECFF", "head": "#4A4058", "ear_back": "#4A4058", "ear_front": "#4A4058", "wool": "#F3ECFF",
                   "wool_head": "#F3ECFF", "leg_bl": "#4A4058", "leg_fl": "#4A4058", "leg_br": "#4A4058", "leg_fr": "#4A4058",
                   "snout": "#6A6078"},
     {"ear_back": "pet_ear_floppy", "ear_front": "pet_ear_floppy", "wool": "pet_wool", "wool_head": "pet_wool_head"},
     {"body": [1.15, 1.15]}),                                                                                   # fluffy sheep
    ("Quadruped", {"body": "#FFC2D6", "head": "#FFC2D6", "ear_back": "#FFA8C4", "ear_front": "#FFA8C4",
                   "leg_bl": "#FFA8C4", "leg_fl": "#FFA8C4", "leg_br": "#FFA8C4", "leg_fr": "#FFA8C4", "tail": "#FFA8C4",
                   "snout": "#FFA8C4"},
     {"ear_back": "pet_ear_pointy", "ear_front": "pet_ear_pointy", "snout": "pet_snout_pig", "tail": "pet_tail_curl"},
     {"body": [0.9, 0.85]}),                                                                                    # piglet
    ("Quadruped", {"body": "#F2E2C4", "head": "#F2E2C4", "ear_back": "#E6D2AE", "ear_front": "#E6D2AE", "wool": "#F7EDDA",
                   "wool_head": "#F7EDDA", "leg_bl": "#E6D2AE", "leg_fl": "#E6D2AE", "leg_br": "#E6D2AE", "leg_fr": "#E6D2AE",
                   "mane": "#F7EDDA", "snout": "#FFF6EC"},
     {"head": "pet_head_long", "ear_back": "pet_ear_long", "ear_front": "pet_ear_long", "wool": "pet_wool",
      "wool_head": "pet_wool_head", "mane": "pet_mane"}, {"body": [1.0, 1.05]}),                               # alpaca
    ("Quadruped", {"body": "#FFFFFF", "head": "#FFFFFF", "ear_back": "#F7F0FF", "ear_front": "#F7F0FF", "mane": "#FFFFFF",
                   "leg_bl": "#FFFFFF", "leg_fl": "#FFFFFF", "leg_br": "#FFFFFF", "leg_fr": "#FFFFFF", "tail": "#FFFFFF",
                   "snout": "#FFE9F4"},
     {"head": "pet_head_long", "ear_back": "pet_ear_long", "ear_front": "pet_ear_long", "mane": "pet_mane_rainbow",
      "horn": "pet_horn_unicorn", "tail": "pet_mane_rainbow"}, {"body": [1.1, 1.1]}),                           # unicorn
]


def pets():
    for i, (rig, tints, sprites_, scales) in enumerate(PETS, 1):
        data = {"base": f"Pet/{rig}", "sprites": sprites_, "tints": tints}
        if scales:
            data["parts"] = [{"name": n, "scale": s} for n, s in scales.items()]
        if sprites_.get("horn") == "pet_horn_unicorn":
            data["parts"] = data.get("parts", []) + [{"name": "horn", "size": [30, 70], "pos": [44, 80]}]
        if rig == "Bird" and i == 1:
            data["parts"] = [{"name": "body", "scale": [0.85, 0.85]}]
        model(f"Pet/Pet_{i}", data)


if __name__ == "__main__":
    sprites()
    quadruped()
    bird()
    pets()
