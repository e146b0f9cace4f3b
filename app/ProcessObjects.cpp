// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The process-wide objects, defined in one place so that they are constructed in this order
// before the window exists.
#include "app/Cursor.h"
#include "app/Frame.h"
#include "child/Child.h"
#include "items/ItemBar.h"
#include "stage/RuleBook.h"

Child child(false);
Child innerChild(true);
Cursor cursor;
ItemBar itemBar;
RuleBook ruleBook(child);
GLUquadric* scopeQuadric = gluNewQuadric(); // lives as long as the process
