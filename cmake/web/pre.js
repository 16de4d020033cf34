// Runs in the game's module before main: the environment the desktop gets from its OS, the
// store's folder kept in the browser's IndexedDB, and sound started by the first touch.

// A window (not a headless run), and the store under /data/snoozle (XDG_DATA_HOME).
var snoozleDataHome = '/data';
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.SDL_VIDEODRIVER = 'emscripten';
  ENV.XDG_DATA_HOME = snoozleDataHome;
  FS.mkdir(snoozleDataHome);
  FS.mount(IDBFS, {}, snoozleDataHome);
  // The saved progress must be in place before the game opens its store.
  addRunDependency('snoozle-store');
  FS.syncfs(true, function (error) {
    if (error) console.warn('snoozle: saved progress could not be read (' + error + '); starting afresh');
    snoozleStore.stamp = snoozleStamp(snoozleDataHome);
    removeRunDependency('snoozle-store');
  });
});

// The window's frame loop hands control to the browser from deep in the game's call stack
// (src/web/BrowserFrameDriver.cpp), whose frames hold the game: the stack stays reserved down
// to where that happened, once main has returned to the page.
Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  if (Module.snoozleStackFloor) stackRestore(Module.snoozleStackFloor);
  // main returned without starting the loop: a usage error or a game that would not start.
  else if (Module.onGameEnded) Module.onGameEnded(EXITSTATUS);
});

// The files under dir with their times and sizes: what changes when the store writes.
function snoozleStamp(dir) {
  var stamp = '';
  FS.readdir(dir).forEach(function (name) {
    if (name === '.' || name === '..') return;
    var path = dir + '/' + name;
    var info = FS.stat(path);
    stamp += FS.isDir(info.mode) ? snoozleStamp(path)
                                 : path + ':' + info.mtime.getTime() + ':' + info.size + ';';
  });
  return stamp;
}

// Called after each frame (src/web/BrowserFrameDriver.cpp): copies the store's folder to
// IndexedDB when a write changed it. One copy at a time; a write during a copy is picked up by
// the next frame's call, as its stamp differs again.
var snoozleStore = { stamp: '', busy: false };
Module.snoozleSaveStore = function () {
  if (snoozleStore.busy) return;
  var stamp = snoozleStamp(snoozleDataHome);
  if (stamp === snoozleStore.stamp) return;
  snoozleStore.busy = true;
  FS.syncfs(false, function (error) {
    snoozleStore.busy = false;
    if (error) console.warn('snoozle: progress could not be saved (' + error + ')');
    else snoozleStore.stamp = stamp;
    if (Module.onStoreSaved) Module.onStoreSaved();
  });
};
// Whether a write has not reached IndexedDB yet (for the page and its test).
Module.snoozleStorePending = function () {
  return snoozleStore.busy || snoozleStamp(snoozleDataHome) !== snoozleStore.stamp;
};
// The page may be closed while hidden: the last writes go out before.
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden' && Module.snoozleSaveStore) Module.snoozleSaveStore();
});

// Browsers start sound only from a gesture: the first touch (or click, or key) resumes the
// audio context SDL made for the mixer. A hidden page is silent until it shows again.
var snoozleSoundOn = true;
function snoozleStartSound() {
  var context = Module.SDL2 && Module.SDL2.audioContext;
  if (context && snoozleSoundOn && context.state === 'suspended') context.resume();
}
['touchend', 'mouseup', 'keydown'].forEach(function (type) {
  document.addEventListener(type, snoozleStartSound, true);
});
Module.snoozleSound = function (on) {
  snoozleSoundOn = on;
  var context = Module.SDL2 && Module.SDL2.audioContext;
  if (!context) return;
  if (!on) context.suspend();
  else if (navigator.userActivation && navigator.userActivation.hasBeenActive) context.resume();
};

// After each frame of the game: the page's frame count and the time of the first frame (ms
// since the page's start), for the page and its test; then the store's copy.
Module.snoozleFrames = 0;
Module.snoozleAfterFrame = function () {
  if (Module.snoozleFrames++ === 0) Module.snoozleFirstFrame = performance.now();
  Module.snoozleSaveStore();
};

// For the page and its test: the WebGL context's pending error (0 when none).
Module.snoozleGlError = function () {
  return typeof GLctx !== 'undefined' && GLctx ? GLctx.getError() : 0;
};
