// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/AssetLoader.h"

#include "assets/Backdrop.h"
#include "assets/PngImage.h"
#include "assets/SoundBank.h"
#include "assets/SpriteArrival.h"
#include "assets/SpriteRegistry.h"

#include <GL/gl.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct Job {
    const char* path = nullptr;
    int sprite = -1;         // a picture: the sprite to fill
    int soundId = 0;         // an effect: its id
    int stage = 0;           // the first stage that uses the file
    bool firstFrame = false; // drawn in the first stage's first frame
    bool done = false;
    PngImage picture; // decoded
    Mix_Chunk* chunk = nullptr;
};

const int maxJobs = 4 + SpriteCount + soundIdCount;
Job jobs[maxJobs];
int queued = 0;     // jobs 0..queued-1 may be decoded
int nextJob = 0;    // the next to decode
int inFlight = 0;   // decoded or being decoded, not yet taken by the main thread
int finished = 0;   // taken by the main thread
int ready[maxJobs]; // decoded, waiting for the main thread
int readyCount = 0;
const int mostStages = 8;
int queuedFor[mostStages + 1], doneFor[mostStages + 1]; // jobs by stage
int firstFrameQueued = 0, firstFrameDone = 0;           // of play's first frame
int firstOpen = 0;                                      // jobs before it are all done
int awaited = 0;                                        // the stage play waits for, or 0
bool begun = false, stopping = false, bankOpen = false;
GLint maxTextureSize = 0;
int mostInFlight = 0; // decoded pictures held at once: the main thread uploads them as they come

std::mutex mutex;
std::condition_variable workWaiting, resultWaiting;
std::vector<std::thread>* workers = nullptr;

void decode(Job& job) {
    if (job.soundId) {
        if (bankOpen) job.chunk = readSoundEffect(job.path);
        return;
    }
    readPngFile(job.path, maxTextureSize, job.picture);
}

// Main thread: the GL part of a picture, or the effect into the bank.
void finish(Job& job) {
    if (job.soundId) {
        SoundBank::instance().samples[job.soundId] = job.chunk;
        job.chunk = nullptr;
        return;
    }
    compileSprite(job.sprite, int(uploadPicture(job.picture, GL_CLAMP, GL_LINEAR, GL_LINEAR)));
    markSpriteIn(job.sprite);
    job.picture = PngImage{};
}

void work() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        workWaiting.wait(lock,
                         [] { return stopping || (nextJob < queued && inFlight < mostInFlight); });
        if (stopping) return;
        const int index = nextJob++;
        ++inFlight;
        lock.unlock();
        decode(jobs[index]);
        lock.lock();
        ready[readyCount++] = index;
        resultWaiting.notify_one();
    }
}

void queueJob(const PlannedFile& file, int sprite, int soundId) {
    if (queued == maxJobs) return;
    Job& job = jobs[queued++];
    job.path = file.path;
    job.sprite = sprite;
    job.soundId = soundId;
    job.stage = file.stage < 1 ? 1 : file.stage > mostStages ? mostStages : file.stage;
    job.firstFrame = file.firstFrame && job.stage == 1;
    ++queuedFor[job.stage];
    if (job.firstFrame) ++firstFrameQueued;
    requestFile(file.path, requestStage(file));
}

void queuePlan(const std::vector<PlannedFile>& plan) {
    Backdrop& backdrop = Backdrop::instance();
    for (const PlannedFile& file : plan) {
        switch (file.kind) {
        case PlannedFile::Room:
            queueJob(file, backdrop.*backdropSprites[file.index], 0);
            break;
        case PlannedFile::Sprite:
            queueJob(file, (*spriteRegistry)[SpriteSlot(file.index)], 0);
            break;
        case PlannedFile::Effect:
            queueJob(file, -1, file.index);
            break;
        case PlannedFile::Music:
            requestFile(file.path, requestStage(file));
            break;
        }
    }
}

void take(int index) {
    Job& job = jobs[index];
    finish(job);
    job.done = true;
    ++doneFor[job.stage];
    if (job.firstFrame) ++firstFrameDone;
    ++finished;
    while (firstOpen < queued && jobs[firstOpen].done) ++firstOpen;
}

void joinWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    workWaiting.notify_all();
    if (workers)
        for (std::thread& worker : *workers) worker.join();
    delete workers;
    workers = nullptr;
}

} // namespace

int requestStage(const PlannedFile& file) {
    const int stage = file.stage < 1 ? 1 : file.stage > mostStages ? mostStages : file.stage;
    // Music is asked for after its stage's pictures and effects: play need not wait for it.
    if (file.kind == PlannedFile::Music) return stage + 1;
    // Play from the title waits only for its first frame's files; the first stage's others are
    // asked for behind them, with the next stage's, and come in during play.
    return stage == 1 && !file.firstFrame ? 2 : stage;
}

void loadTitle(const std::vector<PlannedFile>& plan) {
    Backdrop& backdrop = Backdrop::instance();
    backdrop.reserveSprites();
    delete spriteRegistry;
    spriteRegistry = new SpriteRegistry;
    forgetSpritesIn();
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);

    Job title;
    title.path = backdropPaths[3];
    title.sprite = backdrop.titleScreen;
    decode(title);
    finish(title);

    queuePlan(plan);
}

void beginLoading(int threads) {
    if (begun) return;
    begun = true;
    stopping = false;
    // The output first, before any worker runs: SDL may start a helper process (D-Bus) as it
    // opens, and a fork is best made with one thread.
    SoundBank& bank = SoundBank::instance();
    bank.openOutput();
    bankOpen = bank.open;
    if (threads <= 0) return;
    mostInFlight = threads + 2;
    workers = new std::vector<std::thread>;
    for (int i = 0; i < threads; ++i) workers->emplace_back(work);
}

bool loadingStep() {
    if (!begun || loadingDone()) return true;
    int taken[maxJobs];
    int count = 0;
    if (!workers) {
        // No threads: decode and take here the files that have arrived, in queue order, for
        // a few milliseconds a step; the uploads count in the time, so that no step is long.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(8);
        for (int i = firstOpen; i < queued && std::chrono::steady_clock::now() < until; ++i)
            if (!jobs[i].done && fileArrived(jobs[i].path)) {
                decode(jobs[i]);
                take(i);
            }
    } else {
        std::unique_lock<std::mutex> lock(mutex);
        resultWaiting.wait_for(lock, std::chrono::milliseconds(5), [] { return readyCount > 0; });
        for (int i = 0; i < readyCount; ++i) taken[count++] = ready[i];
        readyCount = 0;
    }
    for (int i = 0; i < count; ++i) take(taken[i]);
    if (workers) {
        std::lock_guard<std::mutex> lock(mutex);
        inFlight -= count;
    }
    workWaiting.notify_all();
    if (!loadingDone()) return false;
    joinWorkers();
    return true;
}

bool loadingDone() { return finished == queued; }

bool arrivalsWaiting() {
    if (workers) return true; // the workers' results come without a wake-up
    for (int i = firstOpen; i < queued; ++i)
        if (!jobs[i].done && fileArrived(jobs[i].path)) return true;
    return false;
}

bool playReady() {
    if (!playsWhileLoading()) return loadingDone();
    return firstFrameDone == firstFrameQueued;
}

bool stageReady(int stage) {
    if (!playsWhileLoading()) return loadingDone();
    for (int s = 1; s <= stage && s <= mostStages; ++s)
        if (doneFor[s] < queuedFor[s]) return false;
    return true;
}

int queuedStageOf(const char* path) {
    for (int i = 0; i < queued; ++i)
        if (std::strcmp(jobs[i].path, path) == 0) return jobs[i].stage;
    return 0;
}

void awaitStage(int stage) {
    if (stage == awaited) return;
    awaited = stage;
    showAwaitedStage(stage);
}

void stopLoading() {
    joinWorkers();
    for (int i = 0; i < queued; ++i) {
        releaseSoundEffect(jobs[i].chunk);
        jobs[i] = Job{};
    }
    queued = nextJob = inFlight = finished = readyCount = firstOpen = 0;
    for (int s = 0; s <= mostStages; ++s) queuedFor[s] = doneFor[s] = 0;
    firstFrameQueued = firstFrameDone = 0;
    begun = bankOpen = false;
}
