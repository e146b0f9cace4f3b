# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Colours and line weights shared by every picture of the game.

The child is one person from baby to monster, so skin, hair and eyes are
defined here once and nowhere else.
"""

OUTLINE = "#2b1d1a"
LINE = 6  # outline width at 512 px
LINE_THIN = 4  # inner details (creases, freckle-sized marks) at 512 px

SKIN = "#f6c9a4"
SKIN_SHADE = "#e2a882"
CHEEK = "#f29a8e"
HAIR = "#d9662b"
HAIR_SHADE = "#b04f1f"
HAIR_LIGHT = "#f08a45"
EYE = "#3a2618"
EYE_IRIS = "#6e4426"
EYE_LIGHT = "#ffffff"
EYE_WHITE = "#fffaf2"
TEAR = "#8fd3ff"
TEAR_SHADE = "#5fb4ea"
FRECKLE = "#c8784c"
MOUTH = "#7a2a2e"
TONGUE = "#ef7c86"
TEETH = "#fffaf2"
BROW = "#a8481c"

MONSTER = "#6b8f3a"
MONSTER_SHADE = "#4f6b2a"
MONSTER_LIGHT = "#9bbf55"
MONSTER_PURPLE = "#6d4a8f"
MONSTER_PURPLE_SHADE = "#52366e"
MONSTER_BELLY = "#c8d98c"
MONSTER_EYE = "#ffd83a"
MONSTER_GLOW = "#ff9b2e"
HORN = "#efe0bd"
HORN_SHADE = "#c9b184"

# Baby clothes
ONESIE = "#fff0a6"
ONESIE_SHADE = "#efd479"
BIB = "#fffdf5"
BIB_SHADE = "#e9e1cf"
BIB_TRIM = "#9fd6e8"

# Tween clothes
TEE = "#37a3b2"
TEE_SHADE = "#2a8593"
TEE_STRIPE = "#fff3da"
TEE_STRIPE_SHADE = "#e6d6b6"
SHORTS = "#37507e"
SHORTS_SHADE = "#283c61"
SOCK = "#ffffff"
SOCK_SHADE = "#dcdce6"
SNEAKER = "#e4483f"
SNEAKER_SHADE = "#b9332d"
SOLE = "#fbf7ef"
SOLE_SHADE = "#d8d2c4"

# Teen clothes
HOODIE = "#474753"
HOODIE_SHADE = "#34343e"
HOODIE_LIGHT = "#5d5d6c"
STRING = "#d9dbe8"
JEANS = "#4d6ea6"
JEANS_SHADE = "#3a5687"
JEANS_SEAM = "#c99a4a"
SHOE = "#2e2b33"
SHOE_SHADE = "#1f1d24"

# More tones of the child's pictures
EYE_WHITE_SHADE = "#e8dccb"
TEETH_SHADE = "#e2d6c0"
CHEEK_FLUSH = "#f5847a"  # crying, laughing, frustrated
ANGER = "#d8322e"  # the little anger mark
HOODIE_DARK = "#26262e"  # inside of the pocket, hood's underside, rib lines
AGLET = "#9aa0b8"
MONSTER_BELLY_LINE = "#a7bb68"
MONSTER_PURPLE_LIGHT = "#9370b8"
