// SPDX-FileCopyrightText: 2026 The Cradlewick developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the player sees of the files on their way: before the game runs, the loading screen's
// words; then a strip over the canvas while files that play waits for are missing, with how far
// they have come and, when the network holds them up, why. Its look is in page.css.
(self.cradlewickParts = self.cradlewickParts || {}).strip = (function () {
  'use strict';

  // What the player is told while files wait for the network, or '' when none does. A server
  // that has answered only errors for `patience` ms (serverFor) while the network is up is
  // named as the cause: the player's connection is not at fault.
  function words(stuck, online, serverFor, patience) {
    if (!stuck) return '';
    if (online === false) return 'No connection: waiting for it';
    if (serverFor >= patience) return 'Server not answering: still trying';
    return 'Poor connection: still trying';
  }

  // stage: the element the strip lies over; firstText: the loading screen's words.
  function make(stage, firstText) {
    var strip = document.createElement('div');
    strip.id = 'streaming';
    strip.hidden = true;
    strip.setAttribute('role', 'status');
    strip.innerHTML = '<span></span><progress max="1" value="0"></progress>';
    stage.appendChild(strip);

    // view: { started (the title is on screen), awaited (the stage a held fade waits for),
    // total, got (bytes), all (every file settled), words }.
    function show(view) {
      if (!view.started && firstText) firstText.textContent = view.words ? view.words + '…' : 'Loading…';
      strip.hidden = !view.started || view.all || !view.total;
      if (strip.hidden) return;
      // Over play the item bar takes the picture's right fifth: the strip keeps to the room.
      strip.classList.toggle('room', view.awaited > 1);
      var fraction = view.got / view.total;
      strip.lastChild.value = fraction;
      strip.firstChild.textContent = (view.words || (view.awaited > 1 ? 'The next stage is on its way' : 'Loading')) +
        '… ' + Math.floor(fraction * 100) + ' %';
    }

    return { show: show };
  }

  return { words: words, make: make };
})();
