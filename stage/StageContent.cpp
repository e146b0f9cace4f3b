// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "anim/AnimLibrary.h"
#include "assets/Backdrop.h"
#include "assets/SoundBank.h"
#include "assets/SpriteRegistry.h"
#include "child/Child.h"
#include "items/ItemBar.h"
#include "stage/RuleBook.h"
#include "stage/StageFiles.h"

// What each of the four stages gives the child, the rule book and the item bar.

namespace {

// Holds the stages as constant tables and turns one of them into a running stage. loadStage copies
// a row of stages into the child, then refills the global rule book and item bar, with makeRule
// putting each rule into the book's meter order. stageFiles reads the same rows to list the
// sprites, sounds, music and room a stage uses, so a table change reaches both. Stage numbers run
// from 1 to 4, while StageKind skips 2; stageAfter leads from a kind to the next number.
const int none = -1;

// A reaction rule as the stage tables write it: the meter it watches, by meter index.
struct RuleRow {
    int meter;
    char crossing; // '+' rises above, '-' falls below
    float threshold;
    int rangeMeter; // none, or the meter that must lie in rangeLow..rangeHigh
    // Both bounds count: the two babyRules rows at 0.6 split mood[0] at 0.5, and exactly 0.5 lies
    // in both ranges.
    float rangeLow, rangeHigh;
    bool setsDrift;
    // In child order, mood[0] to mood[3]. With setsDrift, rates[0] must not be negative, because
    // MoodRule reads a negative first drift value as no drift at all.
    float rates[4], spreads[4];
    int setMeter; // none, or the meter set to setValue
    // Must not be -1, which MoodRule takes as leaving the meter alone.
    float setValue;
    AnimClip AnimLibrary::*faceClip; // nullptr: none
    WaveFunction scaleWave, angleWave;
    bool endsStage;
};

struct ItemRow {
    SpriteSlot sprite;
    GestureKind gesture;
    float amount[4], spread[4];
    int sound;
    bool isGun;
};

struct StageRow {
    StageKind kind;
    int Backdrop::*room;
    const char* music;
    float size, x, y;
    // Zero or more replaces the child's speed, so a stage could not set a speed of exactly -1.
    float walkSpeed; // none: unchanged
    float mood[4], rate[4];
    SpriteSlot face, body;
    WaveFunction scaleWave, angleWave;
    bool walks;
    const RuleRow* rules;
    int ruleCount;
    const ItemRow* items;
    int itemCount;
};

const bool drift = true, noDrift = false, ends = true, goesOn = false;

// clang-format off
const RuleRow babyRules[] = {
    // meter  crossing  range              drift  rates         spreads       set        face clip                              waves                stage
    {0, '-', 0.5f,  1, 0.5f, 1,   noDrift, {},              {},             none, 0,     &AnimLibrary::babyLaughClip,       waveOne, waveSway, goesOn},
    {1, '-', 0.4f,  none, 0, 0,   drift,   {0, -0.02f, 0, 0}, {0, 0, 0, 0},   0, 0.49f,  &AnimLibrary::babyCryClip,         waveSob, waveZero, goesOn},
    {1, '+', 0.6f,  0, 0, 0.5f,   drift,   {0.01f, -0.01f, 0, 0}, {0, 0, 0, 0}, none, 0, &AnimLibrary::babyLaughClip,       waveOne, waveSway, goesOn},
    {1, '+', 0.6f,  0, 0.5f, 1,   noDrift, {},              {},             none, 0,     &AnimLibrary::babySleepyLaughClip, waveOne, waveSway, goesOn},
    {0, '+', 0.5f,  1, 0.45f, 1,  noDrift, {},              {},             none, 0,     &AnimLibrary::babyBlinkSmileClip,  waveOne, waveSway, goesOn},
    {1, '+', 0.7f,  none, 0, 0,   drift,   {0.01f, 0, 0, 0}, {0, 0, 0, 0},  none, 0,     nullptr,                           waveOne, waveSway, goesOn},
    {0, '+', 0.54f, 1, 0.7f, 1,   noDrift, {},              {},             none, 0,     nullptr,                           waveOne, waveZero, ends},
};

// Left alone at full drift, mood[1] falls from 0.6 by 0.02 a second and reaches 0.4 after about 10
// seconds. The first row then makes it 0.03 a second, so 0.35, where the last row ends the stage,
// is under 2 seconds further on.
const RuleRow tweenRules[] = {
    {1, '-', 0.4f,  none, 0, 0,   drift,   {0, -0.03f, 0, 0}, {0, 0, 0, 0}, none, 0,     &AnimLibrary::tweenCryClip,        waveSob, waveZero, goesOn},
    {1, '+', 0.6f,  none, 0, 0,   drift,   {0, -0.02f, 0, 0}, {0, 0, 0, 0}, none, 0,     &AnimLibrary::tweenHappyOpenClip,  waveOne, waveSway, goesOn},
    {1, '+', 0.41f, none, 0, 0,   noDrift, {},              {},             none, 0,     &AnimLibrary::tweenNeutralOpenClip, waveOne, waveZero, goesOn},
    {1, '+', 0.7f,  none, 0, 0,   drift,   {0, 0, 0, 0},    {0, 0, 0, 0},   none, 0,     nullptr,                           waveOne, waveSway, goesOn},
    {1, '-', 0.35f, none, 0, 0,   noDrift, {},              {},             none, 0,     nullptr,                           waveOne, waveZero, ends},
};

// This stage ends on mood[3], not mood[1]: from 0.5 at the stage's own 0.02 a second, 0.6 is about
// 5 seconds away at full drift.
const RuleRow teenRules[] = {
    {1, '-', 0.3f,  none, 0, 0,   noDrift, {},              {},             none, 0,     &AnimLibrary::teenShockedClip,     waveOne, waveZero, goesOn},
    {1, '+', 0.6f,  none, 0, 0,   drift,   {0, -0.02f, 0, 0}, {0, 0, 0, 0.01f}, none, 0, &AnimLibrary::teenHappyClip,       waveOne, waveSway, goesOn},
    {1, '+', 0.41f, none, 0, 0,   noDrift, {},              {},             none, 0,     &AnimLibrary::teenNeutralOpenClip, waveOne, waveZero, goesOn},
    {1, '+', 0.7f,  none, 0, 0,   drift,   {0, 0, 0, 0},    {0, 0, 0, 0.01f}, none, 0,   nullptr,                           waveOne, waveSway, goesOn},
    {3, '+', 0.6f,  none, 0, 0,   noDrift, {},              {},             none, 0,     nullptr,                           waveOne, waveZero, ends},
};

// A push of -1 with no spread empties mood[0] whatever it held, since meters stay within 0 and 1.
const ItemRow babyItems[] = {
    // sprite        gesture    amount (mood 0..3)        spread                  sound gun
    {SlotHand,       RubHead,   {-0.01f, 0.8f, 0, 0},      {0.1f, 0.1f, 0, 0}, 0, false},
    {SlotHandStrike, SwipeIn,   {-1, -0.6f, -0.05f, 0},    {0, 0, 0, 0},       1, false},
};

const ItemRow tweenItems[] = {
    {SlotHand,       RubHead,   {-0.01f, 0.05f, 0, 0},     {0.1f, 0.1f, 0, 0}, 0, false},
    {SlotHandStrike, SwipeIn,   {-1, -0.6f, -0.05f, 0},    {0, 0, 0, 0},       1, false},
    {SlotCD,         TouchOnce, {0, 0.3f, 0, 0},           {0, 0.5f, 0, 0},    0, false},
};

// Row order is the order down the bar. Four rows are centred at 63, 44.25, 25.5 and 6.75; a fifth
// would be centred at -12.
const ItemRow teenItems[] = {
    {SlotHand,       RubHead,   {-0.01f, 0.05f, 0, 0},     {0.1f, 0.1f, 0, 0}, 0, false},
    {SlotHandStrike, SwipeIn,   {-1, -0.6f, -0.05f, 0},    {0, 0, 0, 0},       1, false},
    {SlotKeys,       TouchOnce, {0, 0.05f, 0, 0},          {0, 0.5f, 0, 0},    0, false},
    {SlotMoney,      TouchOnce, {0, 0.1f, 0, 0},           {0, 0.5f, 0, 0},    0, false},
};

const ItemRow finaleItems[] = {
    {SlotGun,        TouchOnce, {0, 0.1f, 0, 0},           {0, 0.5f, 0, 0},    0, true},
};

// Fills two neighbouring fields, the pointer and its count, so the count follows the table. It
// needs a real array: sizeof on a pointer would give a wrong count.
#define ROWS(table) table, int(sizeof(table) / sizeof(table[0]))

// Row i is stage i + 1, so the order here is the order of play. The starting mood[3] decides which
// monster parts show at once: 0.3 gives the tail, 0.5 adds the right tent, and 1 gives every part
// and the monster head.
const StageRow stages[] = {
    // kind   room                  music                    size  x     y      speed  meters (mood 0..3)   drift rates (mood 0..3)  face                   body                    waves              walks  rules             items
    {Baby,   &Backdrop::babyRoom,  "./audio/babyBGm.mp3",  30, -10, 25.5f, none, {1, 0.5f, 1, 0},     {0.05f, -0.01f, 0, 0},   SlotBabySleepyNeutral, SlotBabyBody,          waveOne, waveSway, false, ROWS(babyRules),  ROWS(babyItems)},
    {Tween,  &Backdrop::tweenRoom, "./audio/tweenBGm.mp3", 20, -10, 25.5f, none, {0.2f, 0.6f, 1, 0.3f}, {0, -0.02f, 0, 0},     SlotTweenHappyOpen,    SlotTweenBodyStandLeft, waveOne, waveSway, true, ROWS(tweenRules), ROWS(tweenItems)},
    {Teen,   &Backdrop::teenRoom,  "./audio/teenBGm.mp3",  20, -10, 25.5f, none, {0.2f, 0.4f, 1, 0.5f}, {0, -0.02f, 0, 0.02f}, SlotTeenNeutralClosed, SlotTeenBodyStandLeft,  waveOne, waveZero, true, ROWS(teenRules),  ROWS(teenItems)},
    {Finale, &Backdrop::teenRoom,  "./audio/babyBGm.mp3",  20, -10, 30,    2,    {0.2f, 0, 0, 1},     {0, -0.02f, 0.1f, 0.02f}, SlotTeenNeutralClosed, SlotTeenBodyStandLeft,  waveOne, waveZero, true, nullptr, 0,       ROWS(finaleItems)}, // in the teen's bedroom
};
// clang-format on

#undef ROWS

// Turns a table row, which names meters directly, into a rule in the meter order of rules.
MoodRule makeRule(const RuleRow& row) {
    // What a row leaves out keeps MoodRule's defaults: the full range 0 to 1, no meter set, no
    // drift, no clips.
    MoodRule rule;
    // Finds where a meter stands in moodOrder: with the order 1, 0, 2, 3, meter 0 is at position 1
    // and meter 1 at position 0.
    auto position = [](int meter) {
        for (int j = 0; j < 4; ++j)
            if (moodOrder[j] == meter) return j;
        return 0;
    };
    rule.conditions[position(row.meter)] = row.crossing;
    rule.threshold = row.threshold;
    if (row.rangeMeter != none) {
        // Upper bound first, the reverse of the row. The first baby row, range 0.5 to 1 on meter
        // 1, becomes ranges[0] = {1, 0.5}.
        rule.ranges[position(row.rangeMeter)][0] = row.rangeHigh;
        rule.ranges[position(row.rangeMeter)][1] = row.rangeLow;
    }
    // Drift is copied without position(), since the rule keeps it in the child's own order.
    if (row.setsDrift) {
        for (int k = 0; k < 4; ++k) {
            rule.drift[k] = row.rates[k];
            rule.drift[4 + k] = row.spreads[k];
        }
    }
    if (row.setMeter != none) rule.moodSet[position(row.setMeter)] = row.setValue;
    // The rule keeps the address of the library's own clip, so the library must outlive the rule.
    // The test comes first because a null member pointer must not be applied.
    if (row.faceClip) rule.faceClip = &(animLibrary->*row.faceClip);
    rule.faceScaleWave = row.scaleWave;
    rule.faceAngleWave = row.angleWave;
    rule.endsStage = row.endsStage;
    return rule;
}

} // namespace

// A number outside 1 to 4 leaves the running stage as it was. The rule book and item bar are
// global, so loading on any child replaces them for the whole game. moodSpread, clock and
// lastTouch carry over.
void Child::loadStage(int n) {
    if (n < 1 || n > 4) return;
    const StageRow& stage = stages[n - 1];

    stageKind = stage.kind;
    Backdrop::instance().room = stage.room;
    size = stage.size;
    SoundBank::instance().playMusic(stage.music);
    x = stage.x;
    y = stage.y;
    // Otherwise the child keeps the speed it has: 5 when new, or the finale's 2 once that has been
    // set.
    if (stage.walkSpeed != none) walkSpeed = stage.walkSpeed;
    for (int k = 0; k < 4; ++k) mood[k] = stage.mood[k];
    // draw prefers a clip to a still sprite, so a clip left from the last stage would hide the new
    // pictures.
    faceClip = nullptr;
    bodyClip = nullptr;
    faceSprite = (*spriteRegistry)[stage.face];
    bodySprite = (*spriteRegistry)[stage.body];
    faceAngleWave = stage.angleWave;
    faceScaleWave = stage.scaleWave;
    for (int k = 0; k < 4; ++k) moodRate[k] = stage.rate[k];
    // Comes after the position is set and bodyClip cleared; clearing it later would wipe out the
    // walk this starts.
    if (stage.walks) chooseTarget();

    // Empties the rules only; the book's previous meters still hold their old values here.
    ruleBook.clear();
    for (int i = 0; i < stage.ruleCount; ++i) ruleBook.rules.push_back(makeRule(stage.rules[i]));

    // Destroys the old items, so no pointer from selectedItem may be kept across a load.
    // gunSelected is not reset.
    itemBar.clear();
    for (int i = 0; i < stage.itemCount; ++i) {
        const ItemRow& row = stage.items[i];
        // Item keeps the address of the registry's entry, not its value, so the entry must outlive
        // the item. faceSprite and bodySprite above are copies instead.
        auto item = std::make_unique<Item>((*spriteRegistry)[row.sprite], row.gesture);
        for (int k = 0; k < 4; ++k) {
            item->effect.amount[k] = row.amount[k];
            item->effect.spread[k] = row.spread[k];
        }
        item->effect.sound = row.sound;
        if (row.isGun) item->setGun();
        itemBar.add(std::move(item));
    }
}

namespace {

// A meter that starts above zero, drifts or is pushed upwards in a stage.
bool meterMayRise(const StageRow& stage, int meter) {
    // Spreads are ignored because they only make a push or drift fall short. Values set through
    // setMeter are not counted either; the tables set only mood[0], and the caller asks about
    // meter 3.
    bool rises = stage.mood[meter] > 0 || stage.rate[meter] > 0;
    for (int i = 0; i < stage.ruleCount; ++i)
        rises = rises || (stage.rules[i].setsDrift && stage.rules[i].rates[meter] > 0);
    for (int i = 0; i < stage.itemCount; ++i) rises = rises || stage.items[i].amount[meter] > 0;
    return rises;
}

} // namespace

// Loads nothing itself. Whatever a stage can draw or play has to be marked here as well as used in
// loadStage; a number out of range gives the default StageFiles.
StageFiles stageFiles(int n) {
    StageFiles files;
    if (n < 1 || n > stageCount) return files;
    const StageRow& stage = stages[n - 1];
    bool* sprites = files.sprites;
    // Drawn in every stage: the bar's background and the fades' white.
    sprites[SlotPalette] = sprites[SlotWhitescreen] = true;
    sprites[stage.face] = sprites[stage.body] = true;
    // The pictures wanted from the first frame, each also marked in sprites. Clip pictures go into
    // sprites alone.
    bool* first = files.firstFrame;
    first[SlotPalette] = first[SlotWhitescreen] = first[stage.face] = first[stage.body] = true;
    for (int i = 0; i < stage.ruleCount; ++i)
        if (stage.rules[i].faceClip) markClipFiles(stage.rules[i].faceClip, sprites, files.sounds);
    // The walks chooseTarget starts; the finale's child only ever walks left, to its place.
    if (stage.walks && stage.kind == Tween) {
        markClipFiles(&AnimLibrary::tweenWalkLeftClip, sprites, files.sounds);
        markClipFiles(&AnimLibrary::tweenWalkRightClip, sprites, files.sounds);
    }
    // Together with the next test this gives Teen both walks and Finale the left one; Baby does
    // not walk and gets neither.
    if (stage.walks && stage.kind == Teen)
        markClipFiles(&AnimLibrary::teenWalkRightClip, sprites, files.sounds);
    if (stage.walks && stage.kind != Tween)
        markClipFiles(&AnimLibrary::teenWalkLeftClip, sprites, files.sounds);
    // The monster meter grows the parts as it rises.
    if (meterMayRise(stage, 3))
        for (int slot = SlotMonsterTailLeft; slot <= SlotMonsterHead; ++slot)
            sprites[slot] = first[slot] = true; // and the meter it came with may show them at once
    for (int i = 0; i < stage.itemCount; ++i) {
        const ItemRow& item = stage.items[i];
        // The bar draws all its items at once, so their pictures belong to the first frame.
        sprites[item.sprite] = first[item.sprite] = true;
        // Sound 0 marks nothing.
        if (item.sound) files.sounds[item.sound] = true;
        // The gun's cursor, and the baby it once was inside the scope.
        if (item.isGun)
            sprites[SlotCrosshairs] = sprites[SlotBabyBody] = sprites[SlotBabySleepyNeutral] = true;
    }
    // Turns the stage's member pointer into a room index; Teen and Finale share a room and so get
    // the same one.
    for (int room = 0; room < 3; ++room)
        if (backdropSprites[room] == stage.room) files.room = room;
    files.music = stage.music;
    return files;
}

// Row i is stage i + 1, so the next is i + 2: Tween, kind 3, is row 1 and gives 3. Finale gives 5,
// which loadStage ignores, and an unknown kind such as 0 starts at stage 1.
int stageAfter(int kind) {
    for (int i = 0; i < stageCount; ++i)
        if (stages[i].kind == kind) return i + 2;
    return 1;
}
