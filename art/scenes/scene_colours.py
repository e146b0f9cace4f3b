# SPDX-FileCopyrightText: 2026 The Cradlewick developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Colours used only by the rooms, the screens and the items.

The child's colours (skin, hair, outline, monster) live in ../palette.py.
"""

WHITE = "#ffffff"
CREAM = "#fff8ec"
CREAM_SHADE = "#efe0c8"

# Nursery: soft pastels.
NURSERY = {
    "wall": "#fbe4ea", "wall_dot": "#f5d3dd", "wall_shade": "#efcbd6",
    "wainscot": "#d8eee4", "wainscot_shade": "#c2e0d3", "rail": "#fffaf2",
    "floor": "#f3dfc4", "floor_line": "#dcbf9b", "floor_shade": "#e6cfae",
    "skirting": "#fffaf2", "skirting_shade": "#eadfcf",
    "sky": "#c4e8fb", "cloud": "#ffffff", "frame": "#fffaf2",
    "frame_shade": "#eadfcf",
    "curtain": "#cde4f6", "curtain_shade": "#b4d3ec",
    "rug": ["#f9d3df", "#fff1c2", "#cfe6f7", "#d8eee4"],
    "rug_shade": "#ecc2cf",
    "crib": "#fffaf2", "crib_shade": "#e9dccb", "sheet": "#cfe6f7",
    "sheet_shade": "#b4d3ec",
    "star": "#ffe08a", "star_shade": "#f2c75c", "moon": "#fff3c4",
    "heart": "#f7b6c8", "heart_shade": "#ee9db3", "string": "#b49a8a",
    "bunting": ["#f7b6c8", "#fff1c2", "#cfe6f7", "#d8eee4", "#e4d4f4"],
    "shelf": "#f1dcc0", "shelf_shade": "#dcc09c",
    "book": ["#cfe6f7", "#f7b6c8", "#fff1c2", "#d8eee4"],
    "bunny": "#f4f0ff", "bunny_shade": "#dcd5f0", "bunny_ear": "#f7b6c8",
    "ring_colours": ["#f7b6c8", "#ffe08a", "#b9e4c9", "#b8d8f4"],
    "block": ["#f7b6c8", "#b8d8f4", "#ffe08a"],
    "block_shade": "#00000018",
}

# The tween's bedroom: bright, posters and toys.
TWEEN = {
    "wall": "#8fd3f0", "wall_shade": "#74c0e2", "stripe": "#ffd45c",
    "stripe2": "#ff8f6b",
    "floor": "#eaa866", "floor_line": "#c9854a", "floor_shade": "#d9955a",
    "skirting": "#ffffff", "skirting_shade": "#dfe9ee",
    "sky": "#bfe9ff", "cloud": "#ffffff", "sun": "#ffd84d",
    "frame": "#ffffff", "frame_shade": "#dfe9ee",
    "curtain": "#ff8f6b", "curtain_shade": "#e8744f",
    "rug": ["#ff6b6b", "#ffd45c", "#6cc56c", "#ffffff"],
    "rug_shade": "#e35555",
    "bed_frame": "#f28c38", "bed_frame_shade": "#d0702a",
    "blanket": "#5cc47a", "blanket_shade": "#45a862", "blanket_stripe": "#ffe066",
    "pillow": "#ffffff", "pillow_shade": "#dfe9ee",
    "poster_space": "#243b6b", "poster_dino": "#ffe066",
    "dino": "#5cc47a", "dino_shade": "#45a862", "rocket": "#f4f4f4",
    "rocket_shade": "#cfd6de", "flame": "#ffb020", "red": "#ef5350",
    "red_shade": "#c93c3a", "blue": "#3f7fd9", "blue_shade": "#2f63b3",
    "yellow": "#ffd45c", "green": "#5cc47a", "shelf": "#ffffff",
    "shelf_shade": "#dfe9ee", "robot": "#b9c4cf", "robot_shade": "#939fac",
    "book": ["#ef5350", "#3f7fd9", "#ffd45c", "#5cc47a", "#a66bd6"],
}

# The teen's bedroom: dim blues and purples, by lamplight.
TEEN = {
    "wall": "#3d3b72", "wall_shade": "#302e5e", "wall_dot": "#45427d",
    "floor": "#4c4268", "floor_line": "#3a3153", "floor_shade": "#41385c",
    "skirting": "#57548c", "skirting_shade": "#45427a",
    "sky": "#1c2150", "sky_far": "#252b63", "moon": "#f4efc4",
    "star": "#fff6c9", "frame": "#5b5896", "frame_shade": "#494680",
    "curtain": "#6b4a91", "curtain_shade": "#573a7b",
    "rug": ["#5e4a8c", "#2f8c8a", "#5e4a8c", "#3d3b72"],
    "rug_shade": "#4e3d77",
    "desk": "#6a5478", "desk_shade": "#544063", "desk_top": "#7a6388",
    "lamp": "#2f8c8a", "lamp_shade": "#226b6a", "glow": "#ffd27a",
    "bulb": "#fff2c4",
    "laptop": "#9aa3b5", "laptop_shade": "#7a8296", "screen": "#7fd6ff",
    "bed": "#2f6f78", "bed_shade": "#235760", "pillow": "#8b86b8",
    "pillow_shade": "#736ea3", "bed_frame": "#2b2945",
    "poster": "#c94f7c", "poster_shade": "#a83c64", "bolt": "#ffd54f",
    "skull": "#f2ecdf",
    "shirt": "#d9534f", "shirt_shade": "#b8403d", "jeans": "#4a6fa5",
    "jeans_shade": "#3a5885", "sock": "#e8e4f0", "sock_shade": "#c9c3d9",
    "sock_stripe": "#d9534f", "hoodie": "#2c2b3f",
    "fairy_wire": "#1f1d3a", "fairy": ["#ffd27a", "#ff9ec7", "#9ee8ff"],
    "mug": "#e8e4f0", "chair": "#2b2945", "chair_shade": "#1f1d35",
    "book": ["#c94f7c", "#2f8c8a", "#8b86b8", "#d9a441"],
    "shelf": "#57548c", "shelf_shade": "#45427a",
}

# Title screen.
TITLE = {
    "sky": "#2e2a5c", "halo": ["#38336d", "#433d7e", "#4f478f"],
    "star": "#fff3c4", "title": "#fff3d9", "title_shadow": "#1b1838",
    "click": "#ffd9e6", "crib": "#f6e7d3", "crib_shade": "#d8c3a8",
    "blanket": "#f7b6c8", "blanket_shade": "#e597ae", "string": "#d9c8b8",
}

# The item bar: a wooden toy shelf.
SHELF = {
    "back": "#d9a86c", "back_line": "#c8925a", "back_shade": "#c58f55",
    "frame": "#a8693a", "frame_shade": "#8a5430", "plank": "#c47f45",
    "plank_shade": "#a8693a", "plank_top": "#dc9a5c", "peg": "#e8b87c",
}

# Items.
ITEM = {
    "palm_red": "#ef6f6f", "motion": "#ffffff",
    "silver": "#dfe4ea", "silver_shade": "#b8c0ca", "silver_light": "#f7f9fb",
    "rainbow": ["#ff7a7a", "#ffc46b", "#fff27a", "#8de38d", "#7ac8ff",
                "#b59cff"],
    "note": "#8fce7a", "note_shade": "#6fb15c", "note_dark": "#3f7d3a",
    "note_light": "#c8eab8",
    "brass": "#f2c14e", "brass_shade": "#cf9b2b", "steel": "#c9d1da",
    "steel_shade": "#9aa5b1", "fob": "#e8505b", "fob_shade": "#bf3a45",
    "gun_metal": "#5d6675", "gun_shade": "#454c58", "gun_light": "#8a94a3",
    "grip": "#9b5a32", "grip_shade": "#7a4325",
    "cross_dark": "#2b1d1a", "cross_light": "#ffffff",
}
