// Runs inside bonefall.js before the program starts (emcc --pre-js): the save folder in IndexedDB,
// the sound's unlock on the first touch, frame timings, and the page's hooks (`window.bonefall`).

// The save folder: /data is an IndexedDB-backed file system (IDBFS). Its files are read in before
// main() runs, and copied back whenever any of them changed, one copy at a time.
//
// Why a page closed in the middle of a save never loses the last good progress:
//  - the game writes a file whole (a temporary file renamed over it, engine/core/FileUtil) and the
//    backup before the main file (game/progression/SaveSystem), in one call that no browser event
//    can interrupt: the files in memory only ever hold whole saves;
//  - a copy to IndexedDB (FS.syncfs) stores every changed file in one read-write transaction, each
//    file read whole from memory; a transaction that does not complete (the page closed) changes
//    nothing, so IndexedDB keeps the files of the last copy that did;
//  - copies never overlap, so they land in the order the saves were made.
var bonefallStorage = {
  ready: false,
  syncing: false,
  again: false,
  syncs: 0,
  failures: 0,
  lastError: '',
  signature: '',
  retryAt: 0,
  waiters: [],
  // Set once another tab has taken the game over: from then on this page writes nothing.
  stopped: false,
  // Every file under /data as path, inode, time and size: a whole-file write makes a new inode.
  signatureNow: function () {
    var parts = [];
    var walk = function (dir) {
      var names;
      try { names = FS.readdir(dir); } catch (e) { return; }
      names.sort().forEach(function (name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name;
        var stat;
        try { stat = FS.stat(path); } catch (e) { return; }
        parts.push(path + ':' + stat.ino + ':' + stat.mtime.getTime() + ':' + stat.size);
        if (FS.isDir(stat.mode)) walk(path);
      });
    };
    walk('/data');
    return parts.join('|');
  },
  persistIfChanged: function () {
    if (!this.ready || this.stopped || performance.now() < this.retryAt) return;
    var now = this.signatureNow();
    if (now === this.signature) return;
    this.signature = now;
    this.sync();
  },
  sync: function () {
    var self = this;
    if (self.stopped) return;
    if (self.syncing) {
      self.again = true;
      return;
    }
    self.syncing = true;
    self.again = false;
    FS.syncfs(false, function (error) {
      self.syncing = false;
      if (error) {
        self.failures++;
        self.lastError = String(error);
        // Nothing of that copy was kept: copy again in a while, whether or not a file changes.
        self.signature = '';
        self.retryAt = performance.now() + 2000;
        err('bonefall: could not copy the save folder to IndexedDB: ' + error);
      } else {
        self.syncs++;
      }
      if (self.again && !self.stopped) {
        self.sync();
        return;
      }
      var waiting = self.waiters;
      self.waiters = [];
      waiting.forEach(function (resolve) { resolve(); });
    });
  },
  // Resolves once no copy is running or waiting.
  idle: function () {
    var self = this;
    if (!self.syncing && (!self.again || self.stopped)) return Promise.resolve();
    return new Promise(function (resolve) { self.waiters.push(resolve); });
  },
  // Another tab takes over: the game keeps what it holds (a last copy, when `flush`), and once
  // that copy is done nothing more is written. Resolves then.
  stop: function (flush) {
    var self = this;
    if (!flush) self.stopped = true;
    if (Module['calledRun'] && Module['_bonefall_stop']) Module['_bonefall_stop']();
    return self.idle().then(function () { self.stopped = true; });
  }
};
Module['bonefallStorage'] = bonefallStorage;

Module['preRun'] = Module['preRun'] || [];
if (typeof Module['preRun'] == 'function') Module['preRun'] = [Module['preRun']];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('bonefall-storage');
  FS.syncfs(true, function (error) {
    if (error) {
      // No IndexedDB (a private window in some browsers): the game runs, but forgets on reload.
      bonefallStorage.lastError = String(error);
      err('bonefall: no IndexedDB to keep the save in (' + error + '); progress lasts until the page closes');
    }
    bonefallStorage.signature = bonefallStorage.signatureNow();
    bonefallStorage.ready = true;
    removeRunDependency('bonefall-storage');
  });
});

// Sound: browsers start an AudioContext suspended until the page gets a user gesture, and only
// some events count as one (a touch's end, not its start). Every context emscripten's OpenAL makes
// is resumed on each such event until it runs.
var bonefallAudio = { contexts: [] };
(function () {
  if (typeof window == 'undefined') return;
  var Original = window.AudioContext || window.webkitAudioContext;
  if (!Original) return;
  var Tracked = class extends Original {
    constructor(options) {
      super(options);
      // Everything the game plays passes one gain on its way to the speakers, which a clip's
      // recording listens to as well (clip.js).
      this.bonefallOut = this.createGain();
      this.bonefallOut.connect(super.destination);
      bonefallAudio.contexts.push(this);
    }
    get destination() { return this.bonefallOut || super.destination; }
  };
  window.AudioContext = Tracked;
  if (window.webkitAudioContext) window.webkitAudioContext = Tracked;
  var events = ['pointerup', 'touchend', 'mousedown', 'keydown', 'click'];
  var unlock = function () {
    var waiting = bonefallAudio.contexts.filter(function (c) { return c.state !== 'running' && c.state !== 'closed'; });
    waiting.forEach(function (c) { c.resume(); });
    if (bonefallAudio.contexts.length && !waiting.length) {
      events.forEach(function (name) { window.removeEventListener(name, unlock, true); });
    }
  };
  events.forEach(function (name) { window.addEventListener(name, unlock, true); });
})();

// Frame timings, from the program's frame callback: when the first frame was drawn, and for the
// latest frames when each began on the page's clock and how long the game's work took.
var bonefallFrames = { firstDrawn: 0, count: 0, recent: [] };
Module['bonefallFrame'] = function (cpuMs, drawn) {
  var now = performance.now();
  bonefallFrames.count++;
  if (drawn && !bonefallFrames.firstDrawn) {
    bonefallFrames.firstDrawn = now;
    if (Module['onFirstFrame']) Module['onFirstFrame'](now);
  }
  if (Module['bonefallClip']) Module['bonefallClip'].frame();
  bonefallFrames.recent.push([now, cpuMs]);
  if (bonefallFrames.recent.length > 1200) bonefallFrames.recent.splice(0, 600);
};

if (typeof window != 'undefined') {
  window.addEventListener('pagehide', function () {
    if (Module['calledRun'] && Module['_bonefall_page_hide']) Module['_bonefall_page_hide']();
  });
  // The page's hooks, for tests and for a look from the console.
  var bonefallVibrations = [];
  Module['bonefallVibrate'] = function (ms) { bonefallVibrations.push(ms); };
  window.bonefall = {
    // The state line of --run-seconds and a few facts of the page run; null before the game runs.
    state: function () {
      if (!Module['calledRun']) return null;
      return JSON.parse(Module.ccall('bonefall_state', 'string', [], []));
    },
    // The centre of a button that can be pressed now, as page CSS pixels [x, y], or null.
    button: function (name) {
      if (!Module['calledRun']) return null;
      return JSON.parse(Module.ccall('bonefall_button', 'string', ['string'], [name]));
    },
    // A point of the game's screen given as fractions from its bottom-left, in page CSS pixels.
    screenPoint: function (fx, fy) {
      return JSON.parse(Module.ccall('bonefall_screen_point', 'string', ['number', 'number'], [fx, fy]));
    },
    addCoins: function (coins) { return Module.ccall('bonefall_add_coins', 'number', ['number'], [coins]); },
    storage: bonefallStorage,
    audio: function () { return bonefallAudio.contexts.map(function (c) { return c.state; }); },
    audioContexts: bonefallAudio.contexts,
    frames: bonefallFrames,
    // The buzzes the game asked the page for, in milliseconds.
    vibrations: bonefallVibrations,
    // The replay's clip (clip.js): its state, the video once ready, what each offer did.
    clip: function () { return Module['bonefallClip']; }
  };
}
