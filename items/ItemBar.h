// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
#include "items/Item.h"

#include <memory>
#include <vector>

// The column of the stage's items at the right edge; it owns them and keeps the selection.
struct ItemBar {
    std::vector<std::unique_ptr<Item>> items; // top to bottom
    int selected = -1;                        // -1: none

    void add(std::unique_ptr<Item> item) { items.push_back(std::move(item)); }
    void clear();
    // A left press or release at (x, y): selects the item hit and returns its index, or -1.
    int click(float x, float y);
    // Selects item `index` as a click on it would; an index off the bar does nothing.
    void pick(int index);
    // The next item down (or up), round the bar; with none selected, the first (or last).
    void stepSelection(bool down);
    Item* selectedItem() const;
    void draw() const;

    static float itemCentreY(int index) { return float(63 - 18.75 * index); }
};

extern ItemBar itemBar;  // the current stage's items
extern bool gunSelected; // the gun was the last item picked: the scope view is on
