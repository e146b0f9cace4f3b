// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Frame probe for the benchmark, loaded with LD_PRELOAD into the game or the floor program,
// so that both are measured the same way and the game needs no instrumentation.
//
// - glutSwapBuffers is wrapped: the moment each call returns is kept (CLOCK_MONOTONIC). After
//   the first one the probe waits for the X server (glFinish, XSync) so that the first frame
//   is really on the screen, and writes that moment to $CWPROBE_OUT.first at once.
// - malloc, calloc, realloc and the aligned forms are counted per frame on the main thread
//   (operator new comes through malloc). With CWPROBE_ATTRIBUTE=1 each allocation after the
//   first frame is attributed from a backtrace: the innermost caller outside the C and C++
//   runtimes decides whether it is the program's own code or a library (Mesa, GLUT, SDL...).
// - With each swap it also keeps the process's CPU time (every thread), a figure that a busy
//   machine disturbs less than the wall-clock time between swaps.
// - Loading is timed from outside too: glTexImage2D (level 0, a picture) and Mix_LoadWAV_RW
//   (an effect) are wrapped and counted. With CWPROBE_LOADS=n, the first swap after the n-th
//   such call is noted in $CWPROBE_OUT.loaded: everything is loaded and on its way.
// - On SIGTERM it finishes the current frame, writes everything to $CWPROBE_OUT, and exits.
#include <GL/gl.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
}

namespace {

const int maxFrames = 1 << 17;

struct FrameRecord {
    std::int64_t swapNs; // when glutSwapBuffers returned
    std::int64_t cpuNs;  // the process's CPU time then, all threads
    std::uint32_t own;   // main-thread allocations by the program's own code (attributing)
    std::uint32_t other; // main-thread allocations by libraries, or all of them (counting)
};

// A loaded object's code, and what an allocation called from it counts as.
enum Kind { Program, Runtime, Library };
struct Range {
    std::uintptr_t begin, end, base;
    Kind kind;
    const char* name;
    std::uint64_t allocations; // steady-frame allocations decided here
};

FrameRecord* frames = nullptr; // mmap'd, untouched pages cost nothing
int frameCount = 0;
std::uint32_t ownNow = 0, otherNow = 0, otherThreads = 0;
bool attribute = false;
volatile sig_atomic_t stopRequested = 0;
int mainTid = 0;
int loadsExpected = 0;
int loadsSeen = 0; // pictures and effects loaded, on any thread
bool loadedNoted = false;

// Code ranges of the loaded objects, found as allocations come from them.
const int maxRanges = 128;
Range ranges[maxRanges];
int rangeCount = 0;

// The program's own allocation sites, by offset in the program.
struct Site {
    std::uintptr_t offset;
    std::uint64_t count;
};
Site ownSites[32];
int ownSiteCount = 0;

__thread int threadKind __attribute__((tls_model("initial-exec"))) = 0; // 1 main, 2 other
__thread bool inHook __attribute__((tls_model("initial-exec"))) = false;

std::int64_t nowNs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

bool isRuntime(const char* path) {
    static const char* const names[] = {"libc.so", "libstdc++.so", "libgcc_s.so", "cwprobe",
                                        "ld-linux"};
    for (const char* n : names)
        if (std::strstr(path, n)) return true;
    return false;
}

int collectRanges(dl_phdr_info* info, size_t, void*) {
    const bool program = info->dlpi_name == nullptr || info->dlpi_name[0] == '\0';
    const Kind kind = program ? Program : isRuntime(info->dlpi_name) ? Runtime : Library;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_X)) continue;
        const std::uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
        bool known = false;
        for (int j = 0; j < rangeCount && !known; ++j) known = ranges[j].begin == begin;
        if (!known && rangeCount < maxRanges)
            ranges[rangeCount++] = Range{begin,
                                         begin + ph.p_memsz,
                                         info->dlpi_addr,
                                         kind,
                                         program ? "(program)" : info->dlpi_name,
                                         0};
    }
    return 0;
}

Range* rangeOf(std::uintptr_t pc) {
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < rangeCount; ++i)
            if (pc >= ranges[i].begin && pc < ranges[i].end) return &ranges[i];
        if (pass == 0) dl_iterate_phdr(collectRanges, nullptr); // loaded since the last look
    }
    return nullptr;
}

void noteAllocation() {
    if (threadKind == 0) threadKind = int(syscall(SYS_gettid)) == mainTid ? 1 : 2;
    if (threadKind != 1) {
        __atomic_add_fetch(&otherThreads, 1, __ATOMIC_RELAXED);
        return;
    }
    if (!attribute || frameCount == 0 || inHook) {
        ++otherNow;
        return;
    }
    inHook = true;
    void* pcs[16];
    const int depth = backtrace(pcs, 16);
    bool decided = false;
    for (int i = 1; i < depth && !decided; ++i) {
        const std::uintptr_t pc = std::uintptr_t(pcs[i]);
        Range* range = rangeOf(pc);
        if (range && range->kind == Runtime) continue;
        decided = true;
        if (!range) {
            ++otherNow;
            break;
        }
        ++range->allocations;
        if (range->kind == Library) {
            ++otherNow;
            break;
        }
        ++ownNow;
        const std::uintptr_t offset = pc - range->base; // for addr2line
        bool seen = false;
        for (int j = 0; j < ownSiteCount && !seen; ++j)
            if (ownSites[j].offset == offset) {
                ++ownSites[j].count;
                seen = true;
            }
        if (!seen && ownSiteCount < 32) ownSites[ownSiteCount++] = Site{offset, 1};
    }
    if (!decided) ++otherNow;
    inHook = false;
}

long peakResidentKb() {
    int fd = open("/proc/self/status", O_RDONLY);
    if (fd < 0) return -1;
    char text[8192];
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0) return -1;
    text[n] = '\0';
    const char* line = std::strstr(text, "VmHWM:");
    return line ? std::strtol(line + 6, nullptr, 10) : -1;
}

void writeAll(int fd, const char* text, size_t length) {
    while (length > 0) {
        const ssize_t n = write(fd, text, length);
        if (n <= 0) return;
        text += n;
        length -= size_t(n);
    }
}

void dump() {
    const char* path = std::getenv("CWPROBE_OUT");
    if (!path) return;
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    char line[512];
    int n = std::snprintf(line, sizeof line, "peak_rss_kb %ld\nother_thread_allocs %u\n",
                          peakResidentKb(), otherThreads);
    writeAll(fd, line, size_t(n));
    for (int i = 0; i < frameCount; ++i) {
        n = std::snprintf(line, sizeof line, "frame %lld %lld %u %u\n",
                          static_cast<long long>(frames[i].swapNs),
                          static_cast<long long>(frames[i].cpuNs), frames[i].own, frames[i].other);
        writeAll(fd, line, size_t(n));
    }
    for (int i = 0; i < rangeCount; ++i) {
        if (ranges[i].allocations == 0 || ranges[i].kind != Library) continue;
        n = std::snprintf(line, sizeof line, "library %llu %s\n",
                          static_cast<unsigned long long>(ranges[i].allocations), ranges[i].name);
        writeAll(fd, line, size_t(n));
    }
    for (int i = 0; i < ownSiteCount; ++i) {
        n = std::snprintf(line, sizeof line, "own_site %llu 0x%llx\n",
                          static_cast<unsigned long long>(ownSites[i].count),
                          static_cast<unsigned long long>(ownSites[i].offset));
        writeAll(fd, line, size_t(n));
    }
    close(fd);
}

void onTerm(int) { stopRequested = 1; }

// Writes "<ns>\n" to $CWPROBE_OUT<suffix>, aside and renamed, so that it appears complete.
void noteMoment(const char* suffix, std::int64_t t) {
    const char* path = std::getenv("CWPROBE_OUT");
    if (!path) return;
    char finalPath[1024], partPath[1040];
    std::snprintf(finalPath, sizeof finalPath, "%s%s", path, suffix);
    std::snprintf(partPath, sizeof partPath, "%s.part", finalPath);
    const int fd = open(partPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%lld\n", static_cast<long long>(t));
    writeAll(fd, line, size_t(n));
    close(fd);
    rename(partPath, finalPath);
}

void noteLoad() { __atomic_add_fetch(&loadsSeen, 1, __ATOMIC_RELEASE); }

__attribute__((constructor)) void startProbe() {
    mainTid = int(syscall(SYS_gettid));
    threadKind = 1;
    attribute = std::getenv("CWPROBE_ATTRIBUTE") && std::getenv("CWPROBE_ATTRIBUTE")[0] == '1';
    if (const char* loads = std::getenv("CWPROBE_LOADS")) loadsExpected = std::atoi(loads);
    void* mem = mmap(nullptr, sizeof(FrameRecord) * maxFrames, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mem != MAP_FAILED) frames = static_cast<FrameRecord*>(mem);
    if (attribute) {
        inHook = true;
        void* warm[4];
        backtrace(warm, 4); // loads the unwinder now, not inside a counted allocation
        inHook = false;
    }
    dl_iterate_phdr(collectRanges, nullptr);
    struct sigaction action {};
    action.sa_handler = onTerm;
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace

extern "C" {

void* malloc(size_t size) {
    noteAllocation();
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    noteAllocation();
    return __libc_calloc(count, size);
}

void* realloc(void* old, size_t size) {
    noteAllocation();
    return __libc_realloc(old, size);
}

void* memalign(size_t alignment, size_t size) {
    noteAllocation();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
    noteAllocation();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, size_t alignment, size_t size) {
    noteAllocation();
    void* p = __libc_memalign(alignment, size);
    if (!p) return 12; // ENOMEM
    *out = p;
    return 0;
}

void glutSwapBuffers() {
    static void (*realSwap)() = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "glutSwapBuffers"));
    realSwap();
    if (frameCount == 0) {
        // The first frame counts as presented once the server has it.
        glFinish();
        if (Display* display = glXGetCurrentDisplay()) XSync(display, False);
    }
    const std::int64_t t = nowNs();
    timespec cpu;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    const std::int64_t cpuNs = std::int64_t(cpu.tv_sec) * 1000000000 + cpu.tv_nsec;
    if (frames && frameCount < maxFrames)
        frames[frameCount] = FrameRecord{t, cpuNs, ownNow, otherNow};
    ownNow = otherNow = 0;
    if (frameCount++ == 0) noteMoment(".first", t);
    if (loadsExpected > 0 && !loadedNoted &&
        __atomic_load_n(&loadsSeen, __ATOMIC_ACQUIRE) >= loadsExpected) {
        loadedNoted = true;
        noteMoment(".loaded", t);
    }
    if (stopRequested) {
        dump();
        _exit(0);
    }
}

void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const void* pixels) {
    using Real =
        void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
    static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "glTexImage2D"));
    real(target, level, internalFormat, width, height, border, format, type, pixels);
    if (level == 0) noteLoad();
}

struct Mix_Chunk;
struct SDL_RWops;

Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
    using Real = Mix_Chunk* (*)(SDL_RWops*, int);
    static Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "Mix_LoadWAV_RW"));
    Mix_Chunk* chunk = real(src, freesrc);
    noteLoad();
    return chunk;
}

} // extern "C"
