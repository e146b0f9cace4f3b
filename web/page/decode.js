// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Turns a file's bytes into what the game takes: a picture into a bitmap, a sound into a Web
// Audio buffer, and for music the loop points that its encoder's delay and padding leave.
(self.cradlewickParts = self.cradlewickParts || {}).decode = (function () {
  'use strict';

  // The game uploads the bitmap itself: with neither premultiplied alpha nor a colour
  // conversion, its bytes are the file's. A browser without createImageBitmap (Safari before
  // 15) decodes into an <img>, which the upload takes as it is, with the same settings. A
  // picture that does not decode rejects, as a damaged one does. The page's own title <img>
  // goes as it is: a bitmap of it would decode it again on the main thread, just after the
  // title, for a picture the game draws only if the page cannot (the upload decodes it then).
  function picture(blob) {
    if (typeof Blob === 'function' && !(blob instanceof Blob)) return Promise.resolve(blob);
    if (typeof createImageBitmap === 'function')
      return createImageBitmap(blob, { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    var url = URL.createObjectURL(blob);
    return new Promise(function (resolve, reject) {
      var image = new Image();
      image.onload = function () { resolve(image); };
      image.onerror = function () { reject(new Error('the picture does not decode')); };
      image.src = url;
    }).then(function (image) {
      URL.revokeObjectURL(url);
      return image;
    }, function (e) {
      URL.revokeObjectURL(url);
      throw e;
    });
  }

  // Encoder delay and padding from a LAME/Xing header, as a gapless decoder reads them.
  function lameGap(bytes) {
    var at = 0;
    if (bytes[0] === 0x49 && bytes[1] === 0x44 && bytes[2] === 0x33) // ID3v2
      at = 10 + ((bytes[6] & 127) << 21 | (bytes[7] & 127) << 14 | (bytes[8] & 127) << 7 | (bytes[9] & 127));
    while (at + 4 < bytes.length && !(bytes[at] === 0xff && (bytes[at + 1] & 0xe0) === 0xe0)) at++;
    if (at + 4 >= bytes.length) return null;
    var mpeg1 = (bytes[at + 1] & 0x18) === 0x18, mono = (bytes[at + 3] & 0xc0) === 0xc0;
    var side = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    var tag = at + 4 + side;
    var id = String.fromCharCode(bytes[tag], bytes[tag + 1], bytes[tag + 2], bytes[tag + 3]);
    if (id !== 'Xing' && id !== 'Info') return null;
    var flags = bytes[tag + 7], frames = 0, p = tag + 8;
    if (flags & 1) { frames = (bytes[p] << 24 | bytes[p + 1] << 16 | bytes[p + 2] << 8 | bytes[p + 3]) >>> 0; p += 4; }
    if (flags & 2) p += 4;
    if (flags & 4) p += 100;
    if (flags & 8) p += 4;
    if (p + 24 > bytes.length) return null;
    var delay = bytes[p + 21] << 4 | bytes[p + 22] >> 4;
    var padding = (bytes[p + 22] & 15) << 8 | bytes[p + 23];
    return { frames: frames, samplesPerFrame: mpeg1 ? 1152 : 576, delay: delay, padding: padding };
  }

  // Where the music proper starts and ends in the decoded buffer. A decoder that honours the
  // LAME header hands over exactly the music; one that does not leaves the encoder's delay
  // (plus the decoder's 529 samples) in front and its padding behind.
  function seam(bytes, buffer) {
    var gap = lameGap(bytes);
    var at = { decoded: buffer.length, music: buffer.length, start: 0 };
    if (gap && gap.frames) {
      var music = gap.frames * gap.samplesPerFrame - gap.delay - gap.padding;
      at.music = music;
      // A damaged file decodes shorter than its header says: it loops as it is.
      if (buffer.length >= music + gap.delay + 529) at.start = gap.delay + 529;
      else at.music = buffer.length;
    }
    return at;
  }

  // Into the game's sound (Module.audio): the buffer, and for music its seam and loop points.
  function sound(audio, path, blob) {
    if (!audio || !audio.context) return Promise.resolve();
    return blob.arrayBuffer().then(function (data) {
      var bytes = new Uint8Array(data.slice(0, 8192));
      return new Promise(function (resolve, reject) {
        audio.context.decodeAudioData(data, resolve, reject);
      }).then(function (buffer) {
        audio.buffers[path] = buffer;
        if (!self.cradlewickParts.buildList.isMusic(path)) return;
        var at = seam(bytes, buffer);
        audio.seams[path] = at;
        if (at.start !== 0 || at.music !== buffer.length)
          audio.loops[path] = [at.start / buffer.sampleRate, (at.start + at.music) / buffer.sampleRate];
      });
    });
  }

  return { picture: picture, sound: sound, lameGap: lameGap, seam: seam };
})();
