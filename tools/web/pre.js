// Runs inside the game's module before main(). The game keeps its preference
// store in /data (see src/app/main.cpp); here that folder becomes the
// browser's persistent storage (IndexedDB), loaded before the game starts and
// saved again whenever the store commits a change (Module.slidoraPersist,
// called from the store).
(function () {
  // One copy of the game per browser profile: each tab keeps the store in
  // memory and copies all of /data back, so a second tab would overwrite
  // the first one's progress with its own stale copy. The first tab holds a
  // Web Lock for as long as it is open; a tab that finds it taken shows a
  // notice (Module.slidoraOpenElsewhere, from the page), loads nothing and
  // writes nothing, and starts once the other tab has closed.
  // A page leaving (a reload, a link) lets the lock go at once, even when
  // the browser keeps the page in memory to show it again on "back"; such a
  // page, shown again, starts afresh and asks for the lock like a new one.
  var lockName = 'slidora-game';
  var releaseLock = null;
  function hold() {
    return new Promise(function (release) { releaseLock = release; });
  }
  window.addEventListener('pagehide', function () {
    if (releaseLock) releaseLock();
    releaseLock = null;
  });
  window.addEventListener('pageshow', function (event) {
    if (event.persisted) location.reload();
  });
  function withTheLock(start) {
    if (!navigator.locks) {
      start();
      return;
    }
    navigator.locks.request(lockName, { ifAvailable: true }, function (lock) {
      if (lock) {
        start();
        return hold();
      }
      if (Module['slidoraOpenElsewhere']) Module['slidoraOpenElsewhere'](true);
      console.warn('Slidora is open in another tab or window; this one waits and writes nothing');
      navigator.locks.request(lockName, function () {
        if (Module['slidoraOpenElsewhere']) Module['slidoraOpenElsewhere'](false);
        start();
        return hold();
      });
      return undefined;
    });
  }

  // Copies go to storage only after what it held has been loaded: a copy of
  // the still empty folder would replace the player's progress. When loading
  // fails (no IndexedDB in some private windows) the game still runs, and its
  // progress lasts for this visit only.
  // The lock is asked for as the game's script starts and the database is
  // opened as soon as the file system is there (preInit), so both answers
  // come back while the code still compiles; the progress is read once both
  // are in.
  var loaded = false;
  var lockHeld = false;
  var opened = false;
  function loadWhenReady() {
    if (!lockHeld || !opened) return;
    FS.syncfs(true, function (error) {
      if (error) console.warn('Slidora: earlier progress could not be loaded (' + error + '); it is kept for this visit only');
      else loaded = true;
      removeRunDependency('slidora-storage');
    });
  }
  withTheLock(function () {
    lockHeld = true;
    loadWhenReady();
  });
  Module['preInit'] = Module['preInit'] || [];
  Module['preInit'].push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('slidora-storage');
    // Opening it reads nothing: a tab that waits for the lock may open it too.
    // A failure here is met again, and reported, by the load.
    IDBFS.getDB('/data', function () {
      opened = true;
      loadWhenReady();
    });
  });

  // One copy at a time; changes made while one runs start another after it,
  // so the last change always reaches storage and copies never overlap.
  var running = false;
  var again = false;
  var saves = 0;
  function save() {
    if (!loaded) return;
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.error('Slidora: progress could not be saved (' + error + ')');
      else saves++;
      if (again) {
        again = false;
        save();
      }
    });
  }
  Module['slidoraPersist'] = save;
  // For the page and its tests: how many copies finished, and whether one
  // is still to come.
  Module['slidoraStorage'] = function () {
    return { saves: saves, pending: running || again };
  };

  // A still screen costs nothing: when a frame changed nothing and nothing
  // moves, the game pauses the page's frames (Game::browserFrame) and asks
  // to be woken after `ms`, when its next timer is due. Any input wakes it
  // at once, before the game's own handlers see the event.
  var sleeping = false;
  var timer = 0;
  var naps = 0;
  function wake() {
    if (!sleeping) return;
    sleeping = false;
    clearTimeout(timer);
    Browser.mainLoop.resume();
  }
  Module['slidoraSleep'] = function (ms) {
    sleeping = true;
    naps++;
    timer = setTimeout(wake, Math.max(0, ms));
  };
  Module['slidoraWake'] = wake;
  Module['slidoraNaps'] = function () {
    return naps;
  };
  ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove', 'touchend',
   'touchcancel', 'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup', 'resize', 'focus', 'blur',
   'visibilitychange', 'orientationchange'].forEach(function (type) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  });
})();
