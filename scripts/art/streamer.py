#!/usr/bin/env python3
# Writes the streamer: her part sprites (assets/sprites/streamer/), the shared rig with every
# gesture and expression clip (assets/models/Character/Streamer.json) and the eight costumes
# (assets/models/Character/Costume_1..8.json, each the shared rig with its own outfit, hair and
# accessory). Edit the tables here and run it again, or edit the JSON files by hand.
from artkit import svg, model, shade, rect, ellipse, circle, path, line, star, heart, OUTLINE

F = "streamer"
SKIN = "#FFE2CC"
SKIN_SHADE = "#F7C9AE"
EYE = "#3E3558"
WHITE = "#FFFFFF"

# ---------------------------------------------------------------- face and body sprites


def face_sprites():
    # The head: face, ears and a little neck shadow. 250 x 250, the neck at (125, 230).
    svg(F, "chr_head", 250, 250, [
        ellipse(28, 132, 18, 24, SKIN), ellipse(222, 132, 18, 24, SKIN),
        ellipse(125, 122, 100, 106, SKIN),
        ellipse(125, 214, 36, 12, SKIN_SHADE, stroke=None),
    ])
    # Eyes: 160 x 60, the pair centred.
    def pair(fn):
        return fn(40) + fn(120)
    svg(F, "chr_eyes_open", 160, 60, pair(lambda x: [
        ellipse(x, 32, 14, 19, EYE, stroke=None), circle(x + 5, 24, 5, WHITE, stroke=None),
        circle(x - 4, 38, 2.5, WHITE, stroke=None)]))
    svg(F, "chr_eyes_closed", 160, 60, pair(lambda x: [line(f"M{x - 16} 32 Q{x} 44 {x + 16} 32", EYE, 6)]))
    svg(F, "chr_eyes_smile", 160, 60, pair(lambda x: [line(f"M{x - 16} 38 Q{x} 18 {x + 16} 38", EYE, 6)]))
    svg(F, "chr_eyes_angry", 160, 60, [
        path("M26 26 L56 34 Q56 52 40 52 Q24 52 24 36 Z", EYE, stroke=None),
        path("M134 26 L104 34 Q104 52 120 52 Q136 52 136 36 Z", EYE, stroke=None),
        circle(46, 40, 4, WHITE, stroke=None), circle(114, 40, 4, WHITE, stroke=None)])
    svg(F, "chr_eyes_sad", 160, 60, pair(lambda x: [
        ellipse(x, 36, 12, 14, EYE, stroke=None), circle(x + 4, 31, 4, WHITE, stroke=None),
        line(f"M{x - 16} 18 Q{x} 14 {x + 14} 22", EYE, 4)]))
    svg(F, "chr_eyes_surprise", 160, 60, pair(lambda x: [
        circle(x, 30, 20, WHITE, EYE, 5), circle(x, 30, 8, EYE, stroke=None)]))
    # Brows: 150 x 40.
    svg(F, "chr_brows_normal", 150, 40, [line("M18 24 Q36 14 56 20"), line("M132 24 Q114 14 94 20")])
    svg(F, "chr_brows_angry", 150, 40, [line("M16 12 L58 28"), line("M134 12 L92 28")])
    svg(F, "chr_brows_sad", 150, 40, [line("M18 28 L56 14"), line("M132 28 L94 14")])
    svg(F, "chr_brows_up", 150, 40, [line("M18 20 Q36 4 56 12"), line("M132 20 Q114 4 94 12")])
    # Mouths: 70 x 44.
    svg(F, "chr_mouth_smile", 70, 44, [line("M18 16 Q35 32 52 16", "#B0466A", 6)])
    svg(F, "chr_mouth_open", 70, 44, [path("M14 12 Q35 14 56 12 Q54 40 35 40 Q16 40 14 12 Z", "#B0466A", OUTLINE, 4),
                                      path("M24 32 Q35 24 46 32 Q42 39 35 39 Q28 39 24 32 Z", "#FF8FA8", stroke=None)])
    svg(F, "chr_mouth_grin", 70, 44, [path("M8 10 Q35 14 62 10 Q58 42 35 42 Q12 42 8 10 Z", "#B0466A", OUTLINE, 4),
                                      path("M12 12 Q35 16 58 12 L56 20 Q35 22 14 20 Z", WHITE, stroke=None)])
    svg(F, "chr_mouth_o", 70, 44, [ellipse(35, 24, 11, 14, "#B0466A", OUTLINE, 4)])
    svg(F, "chr_mouth_frown", 70, 44, [line("M18 30 Q35 14 52 30", "#B0466A", 6)])
    svg(F, "chr_mouth_flat", 70, 44, [line("M20 22 L50 22", "#B0466A", 6)])
    svg(F, "chr_mouth_wavy", 70, 44, [line("M12 24 Q20 16 28 24 Q35 32 42 24 Q50 16 58 24", "#B0466A", 5)])
    svg(F, "chr_mouth_cat", 70, 44, [line("M12 16 Q22 30 35 18 Q48 30 58 16", "#B0466A", 5)])
    svg(F, "chr_blush", 190, 30, [ellipse(28, 15, 24, 11, "#FF9EC4", stroke=None, extra=' opacity="0.75"'),
                                  ellipse(162, 15, 24, 11, "#FF9EC4", stroke=None, extra=' opacity="0.75"')])
    svg(F, "chr_tears", 190, 90, [path("M30 4 Q20 40 30 60 Q40 40 30 4 Z", "#8FD8FF", "#4FA8E0", 3),
                                  path("M160 4 Q150 40 160 60 Q170 40 160 4 Z", "#8FD8FF", "#4FA8E0", 3)])
    svg(F, "chr_sweat", 40, 60, [path("M20 4 Q4 36 20 54 Q36 36 20 4 Z", "#BDEBFF", "#4FA8E0", 3)])
    # Arms, drawn in white so each costume tints the sleeves; the hand keeps its skin.
    svg(F, "chr_arm_upper", 70, 150, [rect(6, 4, 58, 142, "#FFFFFF", rx=28, sw=5)])
    svg(F, "chr_forearm", 62, 120, [rect(6, 4, 50, 112, "#FFFFFF", rx=24, sw=5),
                                    rect(6, 86, 50, 22, "#E9E4F0", rx=10, sw=4)])
    svg(F, "chr_hand", 60, 60, [circle(30, 30, 24, SKIN), ellipse(12, 24, 8, 12, SKIN, OUTLINE, 4)])


# ---------------------------------------------------------------- hair (white, tinted per costume)

HAIR_BACK = {
    "long": [path("M30 90 Q30 0 160 0 Q290 0 290 90 L300 360 Q230 390 160 380 Q90 390 20 360 Z", WHITE),
             line("M90 120 L80 340", "#D9D2E6", 6), line("M230 120 L240 340", "#D9D2E6", 6)],
    "twintail": [path("M50 90 Q50 10 160 10 Q270 10 270 90 L260 220 L60 220 Z", WHITE),
                 path("M40 110 Q-10 200 20 330 Q40 380 70 340 Q60 250 90 150 Z", WHITE),
                 path("M280 110 Q330 200 300 330 Q280 380 250 340 Q260 250 230 150 Z", WHITE)],
    "ponytail": [path("M50 100 Q50 10 160 10 Q270 10 270 100 L262 230 L58 230 Z", WHITE),
                 path("M220 20 Q330 10 300 160 Q290 260 250 300 Q262 200 230 100 Z", WHITE)],
    "bob": [path("M40 90 Q40 0 160 0 Q280 0 280 90 L284 250 Q220 270 160 262 Q100 270 36 250 Z", WHITE)],
    "wavy": [path("M30 90 Q30 0 160 0 Q290 0 290 90 Q310 170 290 240 Q314 300 280 370 Q230 392 160 380 "
                  "Q90 392 40 370 Q6 300 30 240 Q10 170 30 90 Z", WHITE),
             line("M70 180 Q54 250 76 330", "#D9D2E6", 6), line("M250 180 Q266 250 244 330", "#D9D2E6", 6)],
    "sidetail": [path("M50 90 Q50 10 160 10 Q270 10 270 90 L262 230 L58 230 Z", WHITE),
                 path("M60 110 Q-20 180 10 320 Q30 390 64 350 Q50 260 100 160 Z", WHITE)],
    "bun": [path("M40 100 Q40 10 160 10 Q280 10 280 100 L290 330 Q160 370 30 330 Z", WHITE),
            circle(160, 20, 50, WHITE)],
}

HAIR_FRONT = {
    "straight": [path("M30 120 Q26 10 140 8 Q254 10 250 120 L236 118 L224 70 Q200 104 160 100 L150 60 "
                      "Q120 104 80 100 L70 66 Q52 100 44 124 Z", WHITE)],
    "side": [path("M30 124 Q24 8 140 6 Q256 8 250 124 L236 96 Q200 60 130 80 Q96 92 60 128 L44 126 Z", WHITE),
             line("M130 30 Q180 40 220 80", "#D9D2E6", 5)],
    "wavy": [path("M28 126 Q20 6 140 6 Q260 6 252 126 Q236 90 214 110 Q196 70 170 96 Q150 60 124 94 "
                  "Q100 62 80 100 Q58 80 46 120 Z", WHITE)],
}


def hair_sprites():
    for k, body in HAIR_BACK.items():
        svg(F, "chr_hairback_" + k, 320, 400, body)
    for k, body in HAIR_FRONT.items():
        svg(F, "chr_hairfront_" + k, 280, 150, body)


# ---------------------------------------------------------------- outfits: 280 x 330, neck at the top centre


def torso(main, trim, extra, neck_fill=SKIN):
    # Shoulders and chest; the lower part is hidden behind the desk.
    return [rect(118, 0, 44, 40, neck_fill, rx=10, sw=4),
            path("M30 90 Q34 34 100 26 L180 26 Q246 34 250 90 L262 330 L18 330 Z", main),
            *extra,
            path("M100 26 Q140 66 180 26", trim, OUTLINE, 5)]


def outfits():
    # 1 comfy hoodie: pink, kangaroo pocket, drawstrings, the hood behind the neck.
    svg(F, "chr_outfit_1", 280, 330, [
        path("M70 40 Q140 -10 210 40 Q190 70 140 70 Q90 70 70 40 Z", "#FF9EC4"),
        *torso("#FFB5D3", "#FF9EC4", [
            path("M70 220 Q140 200 210 220 L220 300 L60 300 Z", "#FF9EC4"),
            line("M118 48 L112 120", WHITE, 6), line("M162 48 L168 120", WHITE, 6),
            circle(112, 124, 7, WHITE, OUTLINE, 3), circle(168, 124, 7, WHITE, OUTLINE, 3),
            heart(140, 170, 16, "#FF6FA5")])])
    # 2 school uniform: navy sailor top, white collar stripes, red ribbon.
    svg(F, "chr_outfit_2", 280, 330, [
        *torso("#3F4C8C", WHITE, [
            path("M100 26 L60 60 L120 140 L140 110 L160 140 L220 60 L180 26 Z", "#2E3A70"),
            line("M70 64 L122 132", WHITE, 5), line("M210 64 L158 132", WHITE, 5),
            path("M140 104 L110 130 L122 150 L140 132 L158 150 L170 130 Z", "#E2483E"),
            rect(128, 220, 24, 110, "#2E3A70", stroke=None)])])
    # 3 power tracksuit: red jacket, white stripes, zip.
    svg(F, "chr_outfit_3", 280, 330, [
        *torso("#F25C54", "#F5F5F5", [
            rect(60, 60, 18, 270, WHITE, stroke=None), rect(202, 60, 18, 270, WHITE, stroke=None),
            line("M140 40 L140 330", "#B93A34", 6), rect(132, 70, 16, 26, "#FFD34E", rx=4, sw=3),
            path("M100 26 L120 60 L140 40 L160 60 L180 26", "#F5F5F5", OUTLINE, 4)])])
    # 4 kitty pajamas: soft yellow onesie, paw buttons, a bell.
    svg(F, "chr_outfit_4", 280, 330, [
        *torso("#FFE58A", "#FFF4C7", [
            circle(140, 70, 14, "#FFD34E", OUTLINE, 4),
            *[e for y in (140, 200, 260) for e in (circle(140, y, 10, "#FF9EC4", OUTLINE, 3),)],
            path("M60 120 Q80 110 90 130 Q80 150 60 140 Z", "#FFC2D6", stroke=None),
            path("M220 120 Q200 110 190 130 Q200 150 220 140 Z", "#FFC2D6", stroke=None)])])
    # 5 café maid: black dress, white apron bib with frills, a bow.
    svg(F, "chr_outfit_5", 280, 330, [
        *torso("#3A3350", WHITE, [
            path("M86 90 Q140 76 194 90 L200 330 L80 330 Z", WHITE),
            path("M86 90 Q98 100 110 90 Q122 100 134 90 Q146 100 158 90 Q170 100 182 90 Q194 100 194 90", "none", OUTLINE, 4),
            path("M140 40 L106 24 L106 56 Z", "#FF6FA5", OUTLINE, 4), path("M140 40 L174 24 L174 56 Z", "#FF6FA5", OUTLINE, 4),
            circle(140, 40, 9, "#FF6FA5", OUTLINE, 4)])])
    # 6 sparkle magical girl: lilac top, a big pink bow, a star brooch.
    svg(F, "chr_outfit_6", 280, 330, [
        *torso("#C9A8FF", "#FFFFFF", [
            path("M140 90 Q80 40 60 100 Q80 150 140 110 Q200 150 220 100 Q200 40 140 90 Z", "#FF8FC8"),
            star(140, 100, 26, "#FFE066"),
            path("M40 250 Q140 220 240 250 L262 330 L18 330 Z", "#FFB5E0")])])
    # 7 idol stage outfit: sky-blue jacket with gold trim and sparkles.
    svg(F, "chr_outfit_7", 280, 330, [
        *torso("#7FD1FF", "#FFFFFF", [
            path("M100 26 L140 140 L180 26", "#FFFFFF", OUTLINE, 4),
            line("M100 26 L140 140", "#F2B93B", 6), line("M180 26 L140 140", "#F2B93B", 6),
            star(70, 150, 14, "#FFFFFF", OUTLINE, 3), star(210, 180, 12, "#FFFFFF", OUTLINE, 3),
            star(90, 250, 10, "#FFE066", OUTLINE, 3), star(200, 260, 14, "#FFE066", OUTLINE, 3)])])
    # 8 royal princess gown: rose bodice, gold lace, a jewel.
    svg(F, "chr_outfit_8", 280, 330, [
        *torso("#FF9BB5", "#FFE7A3", [
            path("M70 70 Q140 100 210 70 L200 330 L80 330 Z", "#FFC2D1"),
            line("M80 120 Q140 150 200 120", "#F2B93B", 6), line("M84 200 Q140 230 196 200", "#F2B93B", 6),
            path("M140 86 L124 104 L140 124 L156 104 Z", "#7FD1FF", OUTLINE, 4),
            ellipse(46, 70, 34, 30, "#FFC2D1"), ellipse(234, 70, 34, 30, "#FFC2D1")])])


def accessories():
    # Each 240 x 140, centred on the top of the head.
    svg(F, "chr_acc_1", 240, 140, [star(176, 84, 22, "#FFE066"), circle(70, 90, 12, "#FF9EC4")])
    svg(F, "chr_acc_2", 240, 140, [path("M184 70 L150 52 L150 90 Z", "#E2483E"), path("M184 70 L218 52 L218 90 Z", "#E2483E"),
                                   circle(184, 70, 9, "#B93A34")])
    svg(F, "chr_acc_3", 240, 140, [rect(20, 86, 200, 30, WHITE, rx=14), rect(20, 96, 200, 10, "#F25C54", stroke=None)])
    svg(F, "chr_acc_4", 240, 140, [path("M24 120 L44 20 L100 90 Z", "#FFE58A"), path("M216 120 L196 20 L140 90 Z", "#FFE58A"),
                                   path("M44 100 L52 50 L82 88 Z", "#FFC2D6", stroke=None),
                                   path("M196 100 L188 50 L158 88 Z", "#FFC2D6", stroke=None)])
    svg(F, "chr_acc_5", 240, 140, [path("M20 110 Q120 60 220 110 L214 124 Q120 80 26 124 Z", WHITE),
                                   path("M40 100 Q50 84 60 96 Q72 78 84 92 Q96 74 110 88 Q122 72 132 88 Q146 74 156 92 "
                                        "Q170 78 180 96 Q192 84 200 100", "none", OUTLINE, 4)])
    svg(F, "chr_acc_6", 240, 140, [path("M60 118 L80 70 L120 100 L160 70 L180 118 Z", "#FFE066"),
                                   star(120, 60, 26, "#FF8FC8"), circle(80, 70, 7, "#7FD1FF"), circle(160, 70, 7, "#7FD1FF")])
    svg(F, "chr_acc_7", 240, 140, [path("M18 120 Q10 30 120 26 Q230 30 222 120", "none", "#3A3350", 10),
                                   rect(4, 100, 30, 40, "#3A3350", rx=10, sw=3), line("M20 136 Q40 150 70 146", "#3A3350", 6),
                                   circle(74, 144, 8, "#FF6FA5", OUTLINE, 3)])
    svg(F, "chr_acc_8", 240, 140, [path("M54 120 L60 40 L92 80 L120 24 L148 80 L180 40 L186 120 Z", "#FFD34E"),
                                   circle(120, 96, 10, "#FF6FA5", OUTLINE, 3), circle(80, 104, 7, "#7FD1FF", OUTLINE, 3),
                                   circle(160, 104, 7, "#7FD1FF", OUTLINE, 3)])


def balloons():
    # The five balloon shapes: tail at the lower left (the balloon is mirrored on the left side).
    fill = "#FFFFFF"
    out = "#6A5A8A"
    body = {
        0: path("M20 10 L210 10 Q226 10 226 26 L226 86 Q226 100 210 100 L70 100 L40 120 L46 100 L20 100 "
                "Q6 100 6 86 L6 26 Q6 10 20 10 Z", fill, out, 5),
        1: path("M116 8 Q226 8 226 56 Q226 104 116 104 Q96 104 80 101 L42 122 L52 95 Q6 82 6 56 Q6 8 116 8 Z",
                fill, out, 5),
        2: path("M14 16 L50 6 L70 18 L98 4 L124 18 L150 4 L174 18 L204 6 L222 24 L214 46 L228 64 L212 84 "
                "L220 104 L180 100 L150 112 L120 100 L76 106 L36 124 L48 98 L12 94 L20 72 L4 52 L18 36 Z",
                fill, out, 5),
        3: path("M40 16 Q60 0 84 14 Q110 -2 136 14 Q162 0 186 16 Q222 16 220 48 Q236 70 212 90 Q204 112 170 104 "
                "Q146 118 118 104 Q96 116 74 104 L40 124 L50 98 Q12 100 14 70 Q -2 44 20 32 Q22 16 40 16 Z",
                fill, out, 5),
        4: path("M24 12 L208 12 Q224 12 224 28 L224 84 Q224 100 208 100 L78 100 L40 122 L52 100 L24 100 "
                "Q8 100 8 84 L8 28 Q8 12 24 12 Z", "#FFF4FA", "#FF6FA5", 6),
    }
    for i, b in body.items():
        extra = []
        if i == 4:
            extra = [star(214, 14, 12, "#FFE066", "#FF6FA5", 3), star(16, 90, 9, "#FFE066", "#FF6FA5", 3)]
        svg("", f"ui_intro_speechbubble_{i}", 232, 128, [b] + extra)


# ---------------------------------------------------------------- the rig

# name, parent, sprite, size, pos (in the parent's space, y up), pivot, order, tint
PARTS = [
    ("hips", "", "", (0, 0), (0, 0), (0.5, 0.5), 0, None),
    ("body", "hips", "chr_outfit_1", (280, 330), (0, 0), (0.5, 1.0), 10, None),
    ("head", "body", "chr_head", (250, 250), (0, 318), (0.5, 0.92), 30, None),
    ("hair_back", "head", "chr_hairback_long", (320, 400), (0, 95), (0.5, 0.42), 2, "#8B5A3C"),
    ("brows", "head", "chr_brows_normal", (150, 40), (0, 155), (0.5, 0.5), 34, None),
    ("eyes", "head", "chr_eyes_open", (160, 60), (0, 112), (0.5, 0.5), 33, None),
    ("blush", "head", "chr_blush", (190, 30), (0, 76), (0.5, 0.5), 32, None),
    ("mouth", "head", "chr_mouth_smile", (70, 44), (0, 52), (0.5, 0.5), 35, None),
    ("tears", "head", "chr_tears", (190, 90), (0, 60), (0.5, 0.5), 36, None),
    ("sweat", "head", "chr_sweat", (40, 60), (96, 170), (0.5, 0.5), 37, None),
    ("hair_front", "head", "chr_hairfront_straight", (280, 150), (0, 176), (0.5, 0.5), 40, "#8B5A3C"),
    ("accessory", "head", "chr_acc_1", (240, 140), (0, 236), (0.5, 0.5), 45, None),
    ("arm_left", "body", "chr_arm_upper", (70, 150), (-112, 286), (0.5, 0.12), 20, "#FFB5D3"),
    ("forearm_left", "arm_left", "chr_forearm", (62, 120), (0, -118), (0.5, 0.1), 50, "#FFB5D3"),
    ("hand_left", "forearm_left", "chr_hand", (60, 60), (0, -98), (0.5, 0.4), 51, None),
    ("arm_right", "body", "chr_arm_upper", (70, 150), (112, 286), (0.5, 0.12), 20, "#FFB5D3"),
    ("forearm_right", "arm_right", "chr_forearm", (62, 120), (0, -118), (0.5, 0.1), 50, "#FFB5D3"),
    ("hand_right", "forearm_right", "chr_hand", (60, 60), (0, -98), (0.5, 0.4), 51, None),
]

REST = {"arm_left": -8, "arm_right": 8, "forearm_left": 4, "forearm_right": -4}


def part_json(p):
    name, parent, sprite, size, pos, pivot, order, tint = p
    j = {"name": name}
    if parent:
        j["parent"] = parent
    if sprite:
        j["sprite"] = sprite
    j.update({"size": list(size), "pos": list(pos), "pivot": list(pivot), "order": order})
    if name in REST:
        j["rot"] = REST[name]
    if name in ("tears", "sweat"):
        j["alpha"] = 0
    if name == "blush":
        j["alpha"] = 0.55
    if tint:
        j["tint"] = tint
    return j


def track(part, prop, keys):
    return {"part": part, "prop": prop, "keys": [list(k) for k in keys]}


def wave(part, prop, length, amp, cycles=1, base=0.0, phase=0.0, n=None):
    """A smooth back-and-forth: keys at the peaks."""
    n = n or cycles * 2
    keys = []
    for i in range(n + 1):
        t = length * i / n
        v = base + (amp if (i + int(phase)) % 2 else -amp) if 0 < i < n else base
        keys.append((round(t, 3), round(v, 2)))
    return track(part, prop, keys)


def pose_track(part, prop, times, values, ease="inout"):
    return track(part, prop, [(round(t, 3), v, ease) for t, v in zip(times, values)])


def hold(part, prop, length, value, t_in=0.12, t_out=0.15):
    """Moves to value, holds it, and comes back before the end."""
    return pose_track(part, prop, [0, t_in * length, (1 - t_out) * length, length], [0, value, value, 0])


def sprite_track(part, keys):
    return track(part, "sprite", keys)


def arms(length, left, right, fl=None, fr=None, t_in=0.15, t_out=0.18):
    """Both arms to a pose (upper arm and forearm angles relative to rest) and back."""
    out = [hold("arm_left", "rot", length, left, t_in, t_out), hold("arm_right", "rot", length, right, t_in, t_out)]
    if fl is not None:
        out.append(hold("forearm_left", "rot", length, fl, t_in, t_out))
    if fr is not None:
        out.append(hold("forearm_right", "rot", length, fr, t_in, t_out))
    return out


def mouth(keys):
    return sprite_track("mouth", keys)


def eyes(keys):
    return sprite_track("eyes", keys)


def brows(keys):
    return sprite_track("brows", keys)


def alpha(part, length, value, t_in=0.1, t_out=0.1):
    return pose_track(part, "alpha", [0, t_in * length, (1 - t_out) * length, length], [0, value, value, 0])


def bob(length, amp=6, cycles=1):
    return wave("body", "y", length, amp, cycles)


def clip(name, length, tracks, loop=False):
    return {"name": name, "length": length, "loop": loop, "tracks": tracks}


def talking(name, length, head_amp, arm):
    return clip(name, length, [
        wave("head", "rot", length, head_amp, 2),
        mouth([(0, "chr_mouth_open"), (0.2 * length, "chr_mouth_smile"), (0.35 * length, "chr_mouth_open"),
               (0.55 * length, "chr_mouth_o"), (0.7 * length, "chr_mouth_open"), (0.9 * length, "chr_mouth_smile")]),
        *arms(length, *arm)])


def dance(name, length, arm_l, arm_r, sway, jump, head=8, fl=-40, fr=40, cycles=2):
    """A looping dance: arms swing between two poses, the body sways and bounces."""
    n = cycles * 2
    times = [length * i / n for i in range(n + 1)]
    return clip(name, length, [
        pose_track("arm_left", "rot", times, [arm_l[i % 2] for i in range(n)] + [arm_l[0]]),
        pose_track("arm_right", "rot", times, [arm_r[i % 2] for i in range(n)] + [arm_r[0]]),
        pose_track("forearm_left", "rot", times, [fl if i % 2 else 0 for i in range(n)] + [0]),
        pose_track("forearm_right", "rot", times, [fr if i % 2 == 0 else 0 for i in range(n)] + [0]),
        pose_track("body", "rot", times, [sway if i % 2 else -sway for i in range(n)] + [-sway]),
        pose_track("body", "y", [length * i / (n * 2) for i in range(n * 2 + 1)],
                   [jump if i % 2 else 0 for i in range(n * 2)] + [0], "out"),
        pose_track("head", "rot", times, [head if i % 2 == 0 else -head for i in range(n)] + [head]),
        eyes([(0, "chr_eyes_smile")]), mouth([(0, "chr_mouth_grin")]),
    ], loop=True)


def clips():
    c = []
    L = 2.4
    c.append(clip("Idle", L, [
        wave("body", "y", L, 3, 1), wave("head", "rot", L, 2.5, 1),
        wave("arm_left", "rot", L, 2, 1), wave("arm_right", "rot", L, 2, 1),
        eyes([(0, "chr_eyes_open"), (1.6, "chr_eyes_closed"), (1.72, "chr_eyes_open")])], loop=True))
    c.append(clip("Angry", 1.0, [*arms(1.0, 30, -30, 110, -110), hold("head", "rot", 1.0, -6),
                                 wave("body", "x", 1.0, 5, 3), brows([(0, "chr_brows_angry")]),
                                 eyes([(0, "chr_eyes_angry")]), mouth([(0, "chr_mouth_frown"), (0.3, "chr_mouth_open"),
                                                                       (0.6, "chr_mouth_frown")])]))
    c.append(clip("Cry", 1.6, [*arms(1.6, 40, -40, 120, -120), wave("body", "y", 1.6, 5, 4),
                               brows([(0, "chr_brows_sad")]), eyes([(0, "chr_eyes_closed")]), mouth([(0, "chr_mouth_wavy")]),
                               alpha("tears", 1.6, 1)]))
    c.append(clip("Cuty", 1.2, [*arms(1.2, 30, -30, 140, -140), hold("head", "rot", 1.2, 12),
                                hold("body", "rot", 1.2, 5), eyes([(0, "chr_eyes_smile")]), mouth([(0, "chr_mouth_cat")]),
                                alpha("blush", 1.2, 1)]))
    c.append(clip("Bye", 1.2, [hold("arm_right", "rot", 1.2, 150), wave("forearm_right", "rot", 1.2, 25, 3, base=0),
                               eyes([(0, "chr_eyes_smile")]), mouth([(0, "chr_mouth_open")])]))
    c.append(clip("Jump", 0.9, [pose_track("body", "y", [0, 0.15, 0.45, 0.75, 0.9], [0, -12, 70, 0, 0], "out"),
                                *arms(0.9, -60, 60, -30, 30, 0.2, 0.2), mouth([(0, "chr_mouth_open")])]))
    c.append(clip("Thinking", 1.6, [hold("arm_right", "rot", 1.6, -18), hold("forearm_right", "rot", 1.6, -150),
                                    hold("head", "rot", 1.6, 8), eyes([(0, "chr_eyes_open")]),
                                    pose_track("eyes", "x", [0, 0.2, 1.3, 1.6], [0, 8, 8, 0]),
                                    mouth([(0, "chr_mouth_flat")]), brows([(0, "chr_brows_up")])]))
    c.append(clip("Clapping", 1.2, [hold("arm_left", "rot", 1.2, 28), hold("arm_right", "rot", 1.2, -28),
                                    pose_track("forearm_left", "rot", [0, .15, .3, .45, .6, .75, .9, 1.05, 1.2],
                                               [0, 96, 76, 96, 76, 96, 76, 96, 0]),
                                    pose_track("forearm_right", "rot", [0, .15, .3, .45, .6, .75, .9, 1.05, 1.2],
                                               [0, -96, -76, -96, -76, -96, -76, -96, 0]),
                                    eyes([(0, "chr_eyes_smile")]), mouth([(0, "chr_mouth_open")]), bob(1.2, 4, 3)]))
    c.append(clip("Disappointed", 1.4, [hold("head", "rot", 1.4, -4), pose_track("head", "y", [0, .3, 1.1, 1.4], [0, -14, -14, 0]),
                                        *arms(1.4, 4, -4), brows([(0, "chr_brows_sad")]), eyes([(0, "chr_eyes_sad")]),
                                        mouth([(0, "chr_mouth_frown")]), alpha("sweat", 1.4, 1)]))
    c.append(clip("Look_Away_Gesture", 1.2, [hold("head", "rot", 1.2, 18), pose_track("eyes", "x", [0, .2, 1, 1.2], [0, 14, 14, 0]),
                                             hold("arm_left", "rot", 1.2, 20), hold("forearm_left", "rot", 1.2, 100),
                                             mouth([(0, "chr_mouth_flat")])]))
    c.append(clip("Looking", 1.4, [pose_track("head", "rot", [0, .3, .7, 1.1, 1.4], [0, 12, -12, 0, 0]),
                                   pose_track("eyes", "x", [0, .3, .7, 1.1, 1.4], [0, -10, 10, 0, 0]),
                                   hold("arm_right", "rot", 1.4, 120), hold("forearm_right", "rot", 1.4, 70),
                                   mouth([(0, "chr_mouth_o")])]))
    c.append(clip("Neck_Stretching", 1.6, [pose_track("head", "rot", [0, .4, .8, 1.2, 1.6], [0, 16, 0, -16, 0]),
                                           *arms(1.6, -30, 30, -120, 120), eyes([(0, "chr_eyes_closed")]),
                                           mouth([(0, "chr_mouth_o")])]))
    c.append(talking("Talking_1", 1.2, 4, (10, -10, 40, -40)))
    c.append(talking("Talking_2", 1.2, 6, (0, -40, 0, -60)))
    c.append(talking("Talking_3", 1.2, 5, (40, 0, 60, 0)))
    c.append(talking("Talking_4", 1.2, 7, (30, -30, 80, -80)))
    c.append(clip("Waving_Gesture", 1.2, [hold("arm_left", "rot", 1.2, -150), wave("forearm_left", "rot", 1.2, 25, 3),
                                          eyes([(0, "chr_eyes_smile")]), mouth([(0, "chr_mouth_open")])]))
    c.append(clip("Whatever_Gesture", 1.2, [*arms(1.2, -40, 40, -80, 80), hold("head", "rot", 1.2, -10),
                                            eyes([(0, "chr_eyes_closed")]), mouth([(0, "chr_mouth_flat")])]))
    c.append(clip("Yawn", 1.8, [*arms(1.8, -160, 160, -20, 20, 0.2, 0.25), hold("head", "rot", 1.8, 6),
                                eyes([(0, "chr_eyes_closed")]), mouth([(0, "chr_mouth_o"), (0.4, "chr_mouth_open"),
                                                                       (1.4, "chr_mouth_smile")]), alpha("tears", 1.8, 0.5, 0.4)]))
    c.append(clip("Fist_Pump", 1.4, [hold("arm_right", "rot", 1.4, 150, 0.1, 0.3),
                                     pose_track("forearm_right", "rot", [0, .15, .3, .45, .6, 1.0, 1.4], [0, 30, -10, 30, -10, 0, 0]),
                                     eyes([(0, "chr_eyes_smile")]), mouth([(0, "chr_mouth_grin")]), bob(1.4, 8, 2)]))
    c.append(clip("Dismissing", 1.2, [hold("arm_left", "rot", 1.2, 30), pose_track("forearm_left", "rot", [0, .2, .35, .5, .65, 1.2],
                                                                                    [0, 120, 80, 120, 80, 0]),
                                      hold("head", "rot", 1.2, -14), eyes([(0, "chr_eyes_closed")]),
                                      brows([(0, "chr_brows_angry")]), mouth([(0, "chr_mouth_wavy")])]))
    c.append(clip("Failed", 1.4, [*arms(1.4, -20, 20, -60, 60), pose_track("head", "y", [0, .3, 1.1, 1.4], [0, -18, -18, 0]),
                                  brows([(0, "chr_brows_sad")]), eyes([(0, "chr_eyes_sad")]), mouth([(0, "chr_mouth_wavy")]),
                                  alpha("sweat", 1.4, 1)]))
    c.append(clip("Greetings", 1.4, [pose_track("body", "rot", [0, .4, 1.0, 1.4], [0, -10, -10, 0]),
                                     pose_track("head", "rot", [0, .4, 1.0, 1.4], [0, -8, -8, 0]),
                                     *arms(1.4, 20, -20, 60, -60), eyes([(0, "chr_eyes_smile")]), mouth([(0, "chr_mouth_smile")])]))
    c.append(clip("Button_Pushing", 1.0, [hold("arm_right", "rot", 1.0, 40), pose_track("forearm_right", "rot",
                                                                                         [0, .2, .4, .6, 1.0], [0, 80, 60, 80, 0]),
                                          mouth([(0, "chr_mouth_flat")])]))
    c.append(clip("Walk", 1.0, [wave("arm_left", "rot", 1.0, 20, 1), wave("arm_right", "rot", 1.0, 20, 1, phase=1),
                                bob(1.0, 6, 2)], loop=True))
    c.append(clip("Run", 0.6, [wave("arm_left", "rot", 0.6, 40, 1), wave("arm_right", "rot", 0.6, 40, 1, phase=1),
                               hold("forearm_left", "rot", 0.6, 80, 0.01, 0.01), hold("forearm_right", "rot", 0.6, -80, 0.01, 0.01),
                               bob(0.6, 10, 2)], loop=True))
    for i, (l, r) in enumerate([(-60, 30), (-120, 0), (-30, 150), (-90, 90)], 1):
        c.append(clip(f"Atk{i}", 0.8, [*arms(0.8, l, r, -30, 30, 0.2, 0.3), brows([(0, "chr_brows_angry")]),
                                       mouth([(0, "chr_mouth_open")])]))
    for i in range(1, 4):
        c.append(clip(f"Spell{i}", 1.0, [*arms(1.0, -140 + i * 10, 140 - i * 10, -20, 20), eyes([(0, "chr_eyes_closed")]),
                                         mouth([(0, "chr_mouth_o")]), wave("body", "y", 1.0, 5, 2)]))
    # Each costume's own dance (the fever dance of that outfit).
    DANCES = [((-20, -150), (150, 20), 6, 14), ((-90, -30), (30, 90), 10, 10), ((-160, -60), (60, 160), 4, 24),
              ((10, -120), (120, -10), 12, 8), ((-45, -135), (135, 45), 8, 12), ((-170, -100), (100, 170), 5, 18),
              ((-150, -20), (20, 150), 14, 16), ((-60, -100), (100, 60), 6, 6)]
    for i, (al, ar, sway, jump) in enumerate(DANCES, 1):
        c.append(dance(f"Dance_Costume_{i}", 1.0 if i % 2 else 1.2, al, ar, sway, jump))
    FEVERS = ["Fever_1", "Fever_3", "Fever_4", "Fever_5", "Fever_6", "Fever_7", "Fever_8", "Fever_9", "Fever_10",
              "Fever_11", "Fever_12", "Fever_13"]
    for i, n in enumerate(FEVERS):
        a = 40 + (i * 23) % 120
        c.append(dance(n, 0.8 + (i % 3) * 0.2, (-a, -a + 70 - (i % 2) * 140), (a, a - 70 + (i % 2) * 140),
                       4 + i % 5 * 3, 8 + (i * 7) % 20, head=6 + i % 4 * 3, cycles=1 + i % 2))
    for i in range(1, 9):
        length = [0.55, 0.73, 0.48, 0.64, 0.48, 0.44, 0.9, 0.6][i - 1] * 2.0
        c.append(clip(f"Donation_Costume_{i}", length, [*arms(length, -120 + i * 6, 120 - i * 6, -60, 60),
                                                        eyes([(0, "chr_eyes_smile")]), mouth([(0, "chr_mouth_grin")]),
                                                        alpha("blush", length, 1), bob(length, 10, 2)]))
    c.append(clip("Donation_1", 1.4, [*arms(1.4, 30, -30, 140, -140), eyes([(0, "chr_eyes_smile")]),
                                      mouth([(0, "chr_mouth_open")]), alpha("blush", 1.4, 1), hold("head", "rot", 1.4, 8)]))
    # Expressions (the Emotion layer, drawn over the gesture).
    E = {"NONE": {}, "Smile1": {"eyes": "chr_eyes_smile", "mouth": "chr_mouth_open"},
         "Smile2": {"mouth": "chr_mouth_grin", "brows": "chr_brows_up"},
         "Angry1": {"brows": "chr_brows_angry", "mouth": "chr_mouth_flat"},
         "Angry2": {"brows": "chr_brows_angry", "eyes": "chr_eyes_angry", "mouth": "chr_mouth_frown"},
         "Angry3": {"brows": "chr_brows_angry", "eyes": "chr_eyes_angry", "mouth": "chr_mouth_open"},
         "Sad1": {"brows": "chr_brows_sad", "mouth": "chr_mouth_frown"},
         "Sad2": {"brows": "chr_brows_sad", "eyes": "chr_eyes_sad", "mouth": "chr_mouth_wavy"},
         "Surprise1": {"brows": "chr_brows_up", "eyes": "chr_eyes_surprise", "mouth": "chr_mouth_o"},
         "Eyeclose": {"eyes": "chr_eyes_closed", "mouth": "chr_mouth_smile"}}
    for n, swaps in E.items():
        t = [sprite_track(p, [(0, s)]) for p, s in swaps.items()]
        if n in ("Smile2", "Angry3"):
            t.append(track("blush", "alpha", [(0, 1.8)]))
        if n == "Sad2":
            t.append(track("tears", "alpha", [(0, 1)]))
        if n == "Surprise1":
            t.append(track("brows", "y", [(0, 10)]))
        c.append(clip(n, 1.0, t, loop=True))
    return c


COSTUMES = [
    # hair back, hair front, hair colour, sleeve colour
    ("long", "straight", "#8B5A3C", "#FFB5D3"),     # 1 comfy hoodie
    ("twintail", "straight", "#3A3350", "#3F4C8C"),  # 2 school uniform
    ("ponytail", "side", "#F08A3C", "#F25C54"),     # 3 power tracksuit
    ("bob", "wavy", "#FFB8D0", "#FFE58A"),          # 4 kitty pajamas
    ("wavy", "wavy", "#FFD77A", "#3A3350"),         # 5 cafe maid
    ("twintail", "wavy", "#7FE0C8", "#C9A8FF"),     # 6 magical girl
    ("sidetail", "side", "#A88BFF", "#7FD1FF"),     # 7 idol
    ("bun", "straight", "#F4E6C8", "#FF9BB5"),      # 8 princess
]


def write_models():
    model("Character/Streamer", {
        "parts": [part_json(p) for p in PARTS],
        "clips": clips(),
        "areas": {"HeadCollider": {"part": "head", "rect": [-120, 0, 240, 250]},
                  "BodyCollider": {"part": "body", "rect": [-130, 40, 260, 270]}},
    })
    for i, (back, front, hair, sleeve) in enumerate(COSTUMES, 1):
        model(f"Character/Costume_{i}", {
            "base": "Character/Streamer",
            "sprites": {"body": f"chr_outfit_{i}", "hair_back": f"chr_hairback_{back}",
                        "hair_front": f"chr_hairfront_{front}", "accessory": f"chr_acc_{i}"},
            "tints": {"hair_back": hair, "hair_front": hair, "arm_left": sleeve, "arm_right": sleeve,
                      "forearm_left": sleeve, "forearm_right": sleeve},
        })


if __name__ == "__main__":
    face_sprites()
    hair_sprites()
    outfits()
    accessories()
    balloons()
    write_models()
