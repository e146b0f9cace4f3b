// SPDX-FileCopyrightText: 2026 The Cradlewick developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

/* Decodes an audio file exactly as the game's SDL2_mixer would (Mix_LoadWAV,
 * 44100 Hz, signed 16-bit, stereo) and writes the samples as raw S16 stereo.
 * With "play SECONDS START" it instead plays the file as music, looped
 * (Mix_FadeInMusicPos(m, -1, 0, START)), and writes SECONDS of the mixer's
 * output: the loop seam as a player hears it.
 *   decode IN.mp3 OUT.raw
 *   decode IN.mp3 OUT.raw play 2.0 38.0
 * Run with SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=0
 * for faster-than-real-time playback. */
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static Sint16 *cap;
static size_t cap_len, cap_used;
static SDL_atomic_t cap_done;

static void postmix(void *udata, Uint8 *stream, int len)
{
    (void)udata;
    size_t n = (size_t)len / 2;
    if (cap_used == 0) { /* skip the silence before the music starts */
        const Sint16 *s = (const Sint16 *)stream;
        size_t i = 0;
        while (i < n && s[i] == 0) i++;
        i &= ~(size_t)1;
        stream += i * 2; n -= i;
    }
    if (cap_used + n > cap_len) { n = cap_len - cap_used; SDL_AtomicSet(&cap_done, 1); }
    memcpy(cap + cap_used, stream, n * 2);
    cap_used += n;
}

int main(int argc, char **argv)
{
    if (argc < 3) { fprintf(stderr, "usage: decode IN OUT.raw [play SECONDS START]\n"); return 2; }
    if (SDL_Init(SDL_INIT_AUDIO) != 0) { fprintf(stderr, "%s\n", SDL_GetError()); return 1; }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) { fprintf(stderr, "%s\n", Mix_GetError()); return 1; }
    FILE *f = fopen(argv[2], "wb");
    if (!f) { perror(argv[2]); return 1; }
    if (argc >= 6 && strcmp(argv[3], "play") == 0) {
        Mix_Music *m = Mix_LoadMUS(argv[1]);
        if (!m) { fprintf(stderr, "%s\n", Mix_GetError()); return 1; }
        cap_len = (size_t)(atof(argv[4]) * 44100) * 2;
        cap = calloc(cap_len, 2);
        Mix_SetPostMix(postmix, NULL);
        if (Mix_FadeInMusicPos(m, -1, 0, atof(argv[5])) != 0) { fprintf(stderr, "%s\n", Mix_GetError()); return 1; }
        while (!SDL_AtomicGet(&cap_done)) SDL_Delay(2);
        Mix_SetPostMix(NULL, NULL);
        Mix_HaltMusic();
        fwrite(cap, 2, cap_len, f);
        Mix_FreeMusic(m);
    } else {
        Mix_Chunk *c = Mix_LoadWAV(argv[1]);
        if (!c) { fprintf(stderr, "%s\n", Mix_GetError()); return 1; }
        fwrite(c->abuf, 1, c->alen, f);
        Mix_FreeChunk(c);
    }
    fclose(f);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
    return 0;
}
