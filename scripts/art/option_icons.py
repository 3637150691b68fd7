#!/usr/bin/env python3
"""Writes the options window's flat pastel pictures into assets/sprites: a rounded card with a
dark-outlined glyph; the "off" form of a switch is a grey card with a slash. Run from the
repository root."""
import os

INK = "#3E4060"
OUT = os.path.join("assets", "sprites")
S = f'stroke="{INK}" stroke-width="7" stroke-linejoin="round" stroke-linecap="round"'


def card(bg, body, off=False):
    fill = "#E4E2EC" if off else bg
    slash = f'  <line x1="40" y1="160" x2="160" y2="40" stroke="#FF6F8E" stroke-width="12" stroke-linecap="round"/>\n' if off else ""
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">
  <rect x="8" y="14" width="184" height="180" rx="44" fill="#3A1F8F" opacity="0.22"/>
  <rect x="8" y="8" width="184" height="180" rx="44" fill="{fill}"/>
  <circle cx="46" cy="42" r="10" fill="#FFFFFF" opacity="0.55"/>
{body}
{slash}</svg>
'''


SPEAKER = f'''  <path d="M50 80 L78 80 L110 54 L110 142 L78 116 L50 116 Z" fill="#FFFFFF" {S}/>
  <path d="M128 76 Q144 98 128 120" fill="none" {S}/>
  <path d="M142 62 Q168 98 142 134" fill="none" {S}/>'''
NOTE = f'''  <path d="M80 132 L80 58 L146 46 L146 118" fill="none" {S}/>
  <ellipse cx="66" cy="134" rx="18" ry="14" fill="#FFFFFF" {S}/>
  <ellipse cx="132" cy="120" rx="18" ry="14" fill="#FFFFFF" {S}/>'''
BELL = f'''  <path d="M60 128 Q66 118 66 96 Q66 60 100 56 Q134 60 134 96 Q134 118 140 128 Z" fill="#FFE38A" {S}/>
  <circle cx="100" cy="142" r="10" fill="{INK}"/>
  <circle cx="100" cy="48" r="7" fill="{INK}"/>'''
FINGER = f'''  <path d="M62 112 Q100 100 138 112" fill="none" stroke="#FF8FB1" stroke-width="9" stroke-dasharray="4 14" stroke-linecap="round"/>
  <path d="M90 150 L90 80 Q90 68 100 68 Q110 68 110 80 L110 110 L136 116 Q148 120 146 134 L140 156 L94 156 Z" fill="#FFE0C8" {S}/>
  <path d="M54 100 L40 112 L54 124" fill="none" {S}/><path d="M146 100 L160 112 L146 124" fill="none" {S}/>'''
MIRROR = f'''  <rect x="40" y="118" width="120" height="34" rx="10" fill="#FFFFFF" {S}/>
  <path d="M66 92 L40 72 L66 52" fill="none" {S}/><path d="M40 72 L160 72" fill="none" {S}/>
  <path d="M134 52 L160 72 L134 92" fill="none" {S}/>
  <circle cx="64" cy="135" r="7" fill="#FF8FB1"/><circle cx="136" cy="135" r="7" fill="#8FC8FF"/>'''
MONITOR_HI = f'''  <rect x="36" y="50" width="128" height="84" rx="10" fill="#FFFFFF" {S}/>
  <rect x="48" y="62" width="104" height="60" rx="4" fill="#8FD0FF"/>
  <path d="M56 116 L82 86 L100 104 L122 78 L146 116 Z" fill="#6BC48F"/>
  <rect x="86" y="136" width="28" height="14" fill="{INK}"/><rect x="66" y="148" width="68" height="10" rx="5" fill="{INK}"/>'''
MONITOR_LO = f'''  <rect x="36" y="50" width="128" height="84" rx="10" fill="#FFFFFF" {S}/>
  <rect x="48" y="62" width="26" height="30" fill="#B9C2D9"/><rect x="74" y="62" width="26" height="30" fill="#D4DAE8"/>
  <rect x="100" y="62" width="26" height="30" fill="#B9C2D9"/><rect x="126" y="62" width="26" height="30" fill="#D4DAE8"/>
  <rect x="48" y="92" width="26" height="30" fill="#D4DAE8"/><rect x="74" y="92" width="26" height="30" fill="#B9C2D9"/>
  <rect x="100" y="92" width="26" height="30" fill="#D4DAE8"/><rect x="126" y="92" width="26" height="30" fill="#B9C2D9"/>
  <rect x="86" y="136" width="28" height="14" fill="{INK}"/><rect x="66" y="148" width="68" height="10" rx="5" fill="{INK}"/>'''
MOON = f'''  <path d="M122 46 Q74 54 74 100 Q74 146 122 154 Q84 160 62 130 Q42 100 62 70 Q84 40 122 46 Z" fill="#FFE38A" {S}/>
  <path d="M132 76 l5 12 12 5 -12 5 -5 12 -5 -12 -12 -5 12 -5 z" fill="#FFFFFF" {S.replace('stroke-width="7"', 'stroke-width="4"')}/>'''
PERSON = f'''  <circle cx="100" cy="76" r="24" fill="#FFE0C8" {S}/>
  <path d="M54 150 Q56 108 100 108 Q144 108 146 150 Z" fill="#9FD8FF" {S}/>'''
PERSON_ON = PERSON + f'''\n  <circle cx="146" cy="60" r="20" fill="#6BC48F" {S.replace('stroke-width="7"', 'stroke-width="5"')}/>
  <path d="M137 60 L144 67 L156 53" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>'''
TROPHY = f'''  <path d="M66 50 L134 50 L130 96 Q126 118 100 120 Q74 118 70 96 Z" fill="#FFD45E" {S}/>
  <path d="M68 62 Q44 62 48 84 Q52 100 72 100" fill="none" {S}/><path d="M132 62 Q156 62 152 84 Q148 100 128 100" fill="none" {S}/>
  <rect x="90" y="120" width="20" height="18" fill="{INK}"/><rect x="68" y="138" width="64" height="16" rx="6" fill="#FFFFFF" {S}/>'''
PODIUM = f'''  <rect x="36" y="104" width="42" height="50" rx="6" fill="#C9D7FF" {S}/>
  <rect x="78" y="72" width="44" height="82" rx="6" fill="#FFD45E" {S}/>
  <rect x="122" y="118" width="42" height="36" rx="6" fill="#FFC6A8" {S}/>
  <path d="M100 38 l7 14 15 2 -11 10 3 15 -14 -7 -14 7 3 -15 -11 -10 15 -2 z" fill="#FFFFFF" {S.replace('stroke-width="7"', 'stroke-width="4"')}/>'''
CLOUD = f'''  <path d="M58 132 Q34 132 36 110 Q38 90 60 90 Q64 60 96 58 Q126 58 134 84 Q162 84 164 108 Q164 132 140 132 Z" fill="#FFFFFF" {S}/>'''
CLOUD_UP = CLOUD + f'''\n  <path d="M100 124 L100 86 M84 102 L100 86 L116 102" fill="none" stroke="#5C9BFF" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>'''
CLOUD_DOWN = CLOUD + f'''\n  <path d="M100 84 L100 122 M84 106 L100 122 L116 106" fill="none" stroke="#3DB37A" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>'''
STAR = f'''  <path d="M100 40 l17 36 39 5 -28 27 7 39 -35 -19 -35 19 7 -39 -28 -27 39 -5 z" fill="#FFD45E" {S}/>'''
SPEECH = f'''  <path d="M44 60 Q44 46 58 46 L142 46 Q156 46 156 60 L156 116 Q156 130 142 130 L92 130 L64 154 L68 130 L58 130 Q44 130 44 116 Z" fill="#FFFFFF" {S}/>
  <circle cx="76" cy="88" r="8" fill="{INK}"/><circle cx="100" cy="88" r="8" fill="{INK}"/><circle cx="124" cy="88" r="8" fill="{INK}"/>'''
WRENCH = f'''  <path d="M126 44 Q150 44 158 66 L138 72 L130 90 L146 104 Q126 118 108 104 L66 150 Q56 160 46 150 Q36 140 46 130 L92 86 Q82 62 104 48 Q114 44 126 44 Z" fill="#D4DAE8" {S}/>'''

PICTURES = {
    "ui_option_sfx_on": card("#FFD9E4", SPEAKER), "ui_option_sfx_off": card("", SPEAKER, True),
    "ui_option_bgm_on": card("#E6E0FF", NOTE), "ui_option_bgm_off": card("", NOTE, True),
    "ui_option_push_on": card("#FFF1C7", BELL), "ui_option_push_off": card("", BELL, True),
    "ui_option_drag_on": card("#D8F3E0", FINGER), "ui_option_drag_off": card("", FINGER, True),
    # The mirrored bar's pictures name the state a press leads to.
    "ui_option_reverse_ui_on": card("#DDF5F5", MIRROR), "ui_option_reverse_ui_off": card("#FFE3CF", MIRROR),
    "ui_option_high_graphic": card("#CDE7FF", MONITOR_HI), "ui_option_low_graphic": card("#E4E2EC", MONITOR_LO),
    "ui_option_bright": card("#2F2A55", MOON),
    "ui_option_ranking": card("#FFE8D1", PODIUM), "ui_option_achievement": card("#FFF1C7", TROPHY),
    "ui_option_save": card("#DCEBFF", CLOUD_UP), "ui_option_load": card("#D8F3E0", CLOUD_DOWN),
    "ui_option_grade": card("#FFE3EE", STAR), "ui_option_fb_off": card("", SPEECH, True),
    "ui_option_test": card("#F0F0F0", WRENCH),
}
for lang in ("kor", "eng", "jpn"):
    PICTURES[f"ui_option_google_on_{lang}"] = card("#D8F3E0", PERSON_ON)
    PICTURES[f"ui_option_google_off_{lang}"] = card("", PERSON, True)

for name, text in PICTURES.items():
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(text)
