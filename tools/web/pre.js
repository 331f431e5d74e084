// Runs inside the game's module before main(). The game keeps its preference
// store in /data (see src/app/main.cpp); here that folder becomes the
// browser's persistent storage (IndexedDB), loaded before the game starts and
// saved again whenever the store commits a change (Module.slidoraPersist,
// called from the store).
(function () {
  // Copies go to storage only after what it held has been loaded: a copy of
  // the still empty folder would replace the player's progress. When loading
  // fails (no IndexedDB in some private windows) the game still runs, and its
  // progress lasts for this visit only.
  var loaded = false;
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('slidora-storage');
    FS.syncfs(true, function (error) {
      if (error) console.warn('Slidora: earlier progress could not be loaded (' + error + '); it is kept for this visit only');
      else loaded = true;
      removeRunDependency('slidora-storage');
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
})();
