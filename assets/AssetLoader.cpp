// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/AssetLoader.h"

#include "assets/Backdrop.h"
#include "assets/MipChain.h"
#include "assets/SoundBank.h"
#include "assets/SpriteRegistry.h"

#include <GL/gl.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Job {
    const char* path = nullptr;
    int sprite = -1; // a picture: the sprite to fill
    int soundId = 0; // an effect: its id
    MipChain chain;  // a decoded picture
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
bool begun = false, stopping = false;
GLint maxTextureSize = 0;
int mostInFlight = 0; // decoded pictures held at once: the main thread uploads them as they come

std::mutex mutex;
std::condition_variable workWaiting, resultWaiting;
std::vector<std::thread>* workers = nullptr;

void decode(Job& job) {
    if (job.soundId) {
        job.chunk = readSoundEffect(job.path);
        return;
    }
    PngImage image;
    if (readPngFile(job.path, maxTextureSize, image)) buildMipChain(std::move(image), job.chain);
}

// Main thread: the GL part of a picture, or the effect into the bank.
void finish(Job& job) {
    if (job.soundId) {
        SoundBank::instance().samples[job.soundId] = job.chunk;
        job.chunk = nullptr;
        return;
    }
    compileSprite(job.sprite, int(uploadMipChain(job.chain, GL_CLAMP, GL_LINEAR, GL_LINEAR)));

    job.chain = MipChain{};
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

void queuePicture(const char* path, int sprite) {
    Job& job = jobs[queued++];
    job.path = path;
    job.sprite = sprite;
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

void loadTitle() {
    Backdrop& backdrop = Backdrop::instance();
    backdrop.reserveSprites();
    delete spriteRegistry;
    spriteRegistry = new SpriteRegistry;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);

    Job title;
    title.path = backdropPaths[3];
    title.sprite = backdrop.titleScreen;
    decode(title);
    finish(title);

    for (int i = 0; i < 3; ++i) queuePicture(backdropPaths[i], backdrop.*backdropSprites[i]);
    forEachSlotInLoadOrder(
        [](SpriteSlot slot) { queuePicture(spritePaths[slot], (*spriteRegistry)[slot]); });
}

void beginLoading(int threads) {
    if (begun) return;
    begun = true;
    stopping = false;
    // The output first, before any worker runs: SDL may start a helper process (D-Bus) as it
    // opens, and a fork is best made with one thread.
    SoundBank& bank = SoundBank::instance();
    bank.openOutput();
    if (bank.open)
        for (int id = 1; id < soundIdCount; ++id) {
            Job& job = jobs[queued++];
            job.path = soundPaths[id];
            job.soundId = id;
        }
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
        // No threads: decode one file here, a step at a time.
        taken[count++] = nextJob;
        decode(jobs[nextJob++]);
    } else {
        std::unique_lock<std::mutex> lock(mutex);
        resultWaiting.wait_for(lock, std::chrono::milliseconds(5), [] { return readyCount > 0; });
        for (int i = 0; i < readyCount; ++i) taken[count++] = ready[i];
        readyCount = 0;
    }
    for (int i = 0; i < count; ++i) finish(jobs[taken[i]]);
    finished += count;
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

void stopLoading() {
    joinWorkers();
    for (int i = 0; i < queued; ++i) {
        releaseSoundEffect(jobs[i].chunk);
        jobs[i] = Job{};
    }
    queued = nextJob = inFlight = finished = readyCount = 0;
    begun = false;
}
