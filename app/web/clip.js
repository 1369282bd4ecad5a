// Runs inside bonefall.js before the program starts (emcc --pre-js, after pre.js): the replay's
// clip, made in the page. The game plays the clip on the canvas in real time (WebClipShare); each
// frame, right after the game has drawn it, the game's picture is copied into a canvas of the
// clip's size, which a MediaRecorder records together with everything the game plays (the Web
// Audio output pre.js taps). The finished video goes to the share sheet where the browser has one
// for files, and is downloaded otherwise.
var bonefallClip = (function () {
  // The first the browser can record: WebM plays in every browser that records it, and carries
  // its duration once written in (below); MP4 where WebM is not offered (Safari).
  var TYPES = ['video/webm;codecs=vp9,opus', 'video/webm;codecs=vp8,opus', 'video/webm',
               'video/mp4;codecs=avc1,mp4a.40.2', 'video/mp4'];
  var clip = {
    state: 'idle',     // idle, recording, finishing, ready or failed
    error: '',
    name: '', type: '', blob: null, file: null,
    recordMs: 0,       // how long the recording ran
    frames: 0,         // the game's frames copied into it
    finishMs: 0,       // from the end of the recording to the video's being ready
    offers: [],        // what each offer did: 'shared', 'cancelled', 'downloaded'
    url: ''
  };
  var copy = null, paint = null, recorder = null, tap = null, source = null, chunks = [];
  var crop = { x: 0, y: 0, width: 0, height: 0 };
  var started = 0, stopped = 0, generation = 0;
  var overlay = null, fill = null;

  function chooseType() {
    if (!window.MediaRecorder || !MediaRecorder.isTypeSupported) return '';
    for (var i = 0; i < TYPES.length; i++) if (MediaRecorder.isTypeSupported(TYPES[i])) return TYPES[i];
    return '';
  }

  // The bar shown over the canvas while it records; a page element, so it is not in the video.
  function showOverlay(shown) {
    if (!overlay) {
      overlay = document.getElementById('clip');
      fill = document.getElementById('clip-fill');
      // The game's own display face, from its content.
      if (overlay && window.FontFace && document.fonts && !clip.font) {
        clip.font = true;
        try {
          var bytes = FS.readFile('/content/fonts/LeagueSpartan-Black.otf');
          var face = new FontFace('Bonefall Display', bytes);
          face.load().then(function (loaded) { document.fonts.add(loaded); }, function () {});
        } catch (e) { /* the page's own bold face will do */ }
      }
    }
    if (overlay) overlay.style.display = shown ? 'block' : 'none';
  }

  // The game's sound: every node the game connects to its context's destination goes through the
  // context's `bonefallOut` gain (pre.js), which is connected to the recording as well.
  function soundTrack() {
    var contexts = (typeof bonefallAudio != 'undefined' ? bonefallAudio.contexts : []).filter(function (c) {
      return c.state !== 'closed' && c.bonefallOut && c.createMediaStreamDestination;
    });
    if (!contexts.length) return null;
    var context = contexts[contexts.length - 1];
    tap = { context: context, node: context.createMediaStreamDestination() };
    context.bonefallOut.connect(tap.node);
    return tap.node.stream.getAudioTracks()[0] || null;
  }

  function release() {
    if (tap) {
      try { tap.context.bonefallOut.disconnect(tap.node); } catch (e) { /* already gone */ }
      tap = null;
    }
    if (source) {
      source.getTracks().forEach(function (t) { t.stop(); });
      source = null;
    }
    recorder = null;
    showOverlay(false);
  }

  // Returns '' when recording, else why it cannot.
  clip.start = function (width, height, fps, name) {
    if (clip.state === 'recording' || clip.state === 'finishing') return 'a clip is being recorded';
    clip.discard();
    var type = chooseType();
    if (!type) return 'this browser cannot record video';
    copy = copy || document.createElement('canvas');
    copy.width = width;
    copy.height = height;
    paint = copy.getContext('2d', { alpha: false });
    if (!paint || !copy.captureStream) return 'this browser cannot record the canvas';
    paint.fillStyle = '#12151b';
    paint.fillRect(0, 0, width, height);
    source = copy.captureStream(fps);
    var sound = soundTrack();
    if (sound) source.addTrack(sound);
    try {
      recorder = new MediaRecorder(source, { mimeType: type, videoBitsPerSecond: 2500000, audioBitsPerSecond: 128000 });
    } catch (e) {
      release();
      return 'the recorder would not start: ' + (e && e.message || e);
    }
    var mine = ++generation;
    chunks = [];
    clip.name = name;
    clip.type = recorder.mimeType || type;
    clip.error = '';
    recorder.ondataavailable = function (event) { if (mine === generation && event.data.size) chunks.push(event.data); };
    recorder.onerror = function (event) {
      if (mine !== generation) return;
      clip.error = String(event.error && event.error.message || 'the recorder failed');
      clip.state = 'failed';
      release();
    };
    recorder.onstop = function () {
      if (mine !== generation || clip.state !== 'finishing') return;
      finish(mine, new Blob(chunks, { type: clip.type.split(';')[0] }));
    };
    recorder.start(1000);
    started = performance.now();
    clip.frames = 0;
    clip.state = 'recording';
    clip.progress(0);
    showOverlay(true);
    return '';
  };

  clip.crop = function (x, y, width, height) {
    crop.x = x;
    crop.y = y;
    crop.width = width;
    crop.height = height;
  };

  // After every frame the game drew (pre.js's frame callback, in the same animation frame, while
  // the WebGL canvas still holds it).
  clip.frame = function () {
    if (clip.state !== 'recording' || !paint) return;
    var canvas = Module['canvas'];
    var width = crop.width || canvas.width, height = crop.height || canvas.height;
    // The game's rectangles are from the bottom left, the canvas's from the top left.
    var top = canvas.height - crop.y - height;
    paint.drawImage(canvas, crop.x, top, width, height, 0, 0, copy.width, copy.height);
    clip.frames++;
  };

  clip.progress = function (percent) {
    if (fill) fill.style.width = Math.max(0, Math.min(100, percent)) + '%';
    if (overlay) overlay.setAttribute('aria-valuenow', percent);
  };

  clip.stop = function () {
    if (clip.state !== 'recording' || !recorder) return;
    clip.state = 'finishing';
    stopped = performance.now();
    clip.recordMs = stopped - started;
    recorder.stop();
    showOverlay(false);
  };

  function finish(mine, blob) {
    var ext = /mp4/.test(clip.type) ? '.mp4' : '.webm';
    var done = function (bytes) {
      if (mine !== generation) return;
      release();
      clip.blob = bytes;
      clip.file = window.File ? new File([bytes], clip.name + ext, { type: bytes.type }) : null;
      clip.finishMs = performance.now() - stopped;
      clip.state = 'ready';
    };
    if (ext !== '.webm') { done(blob); return; }
    blob.arrayBuffer().then(function (buffer) {
      var fixed = withDuration(new Uint8Array(buffer), clip.recordMs);
      done(fixed ? new Blob([fixed], { type: blob.type }) : blob);
    }, function () { done(blob); });
  }

  clip.canShare = function () {
    if (!clip.file || !navigator.share || !navigator.canShare) return false;
    try { return navigator.canShare({ files: [clip.file] }); } catch (e) { return false; }
  };

  function download() {
    if (!clip.url) clip.url = URL.createObjectURL(clip.blob);
    var link = document.createElement('a');
    link.href = clip.url;
    link.download = clip.file ? clip.file.name : clip.name + '.webm';
    link.style.display = 'none';
    document.body.appendChild(link);
    link.click();
    link.remove();
    clip.offers.push('downloaded');
  }

  // Within the tap on SEND / SAVE. A share sheet closed without sending keeps the video (the
  // button stays); one the browser refused (the tap no longer counts) saves it instead.
  clip.offer = function () {
    if (clip.state !== 'ready' || !clip.blob) return;
    if (!clip.canShare()) { download(); return; }
    navigator.share({ files: [clip.file], title: 'Bonefall', text: 'My fall in Bonefall' }).then(function () {
      clip.offers.push('shared');
    }, function (e) {
      if (e && e.name === 'AbortError') clip.offers.push('cancelled');
      else download();
    });
  };

  clip.discard = function () {
    generation++;
    if (recorder && recorder.state !== 'inactive') {
      try { recorder.stop(); } catch (e) { /* stopped already */ }
    }
    release();
    if (clip.url) URL.revokeObjectURL(clip.url);
    clip.url = '';
    clip.blob = null;
    clip.file = null;
    chunks = [];
    clip.state = 'idle';
  };

  // A recorded WebM has no duration in it (the recorder cannot know it while it writes), so
  // players show no length and cannot seek: the Segment's Info gets a Duration element. Null when
  // the bytes are not laid out as expected (the video is offered as it is).
  function withDuration(bytes, ms) {
    function vint(at) {  // {length, value} of the EBML variable-size number at `at`
      var first = bytes[at], length = 1;
      while (length <= 8 && !(first & (0x80 >> (length - 1)))) length++;
      if (length > 8) return null;
      var value = first & (0xff >> length);
      for (var i = 1; i < length; i++) value = value * 256 + bytes[at + i];
      return { length: length, value: value };
    }
    function element(at) {  // {id, start of data, size} of the element at `at`
      var id = vint(at);
      if (!id) return null;
      var size = vint(at + id.length);
      if (!size) return null;
      var idValue = 0;
      for (var i = 0; i < id.length; i++) idValue = idValue * 256 + bytes[at + i];
      var unknown = size.value === Math.pow(2, 7 * size.length) - 1;
      return { id: idValue, data: at + id.length + size.length, size: unknown ? Infinity : size.value };
    }
    var header = element(0);
    if (!header || header.id !== 0x1A45DFA3) return null;
    var segment = element(header.data + header.size);
    // A recorder writes the Segment with its size unknown, so nothing after the Info needs moving.
    if (!segment || segment.id !== 0x18538067 || segment.size !== Infinity) return null;
    for (var at = segment.data; at < bytes.length && at < segment.data + 4096;) {
      var child = element(at);
      if (!child || child.size === Infinity) return null;
      if (child.id === 0x1549A966) {
        var scale = 1000000;
        for (var inner = child.data; inner < child.data + child.size;) {
          var e = element(inner);
          if (!e) return null;
          if (e.id === 0x4489) return null;  // it has one
          if (e.id === 0x2AD7B1) {
            scale = 0;
            for (var k = 0; k < e.size; k++) scale = scale * 256 + bytes[e.data + k];
          }
          inner = e.data + e.size;
        }
        // Duration: id 0x4489, 8 bytes, a float of TimecodeScale units.
        var duration = new Uint8Array(11);
        duration.set([0x44, 0x89, 0x88]);
        new DataView(duration.buffer).setFloat64(3, ms * 1e6 / scale);
        var bodySize = child.size + duration.length;
        // The Info's new size, written in 8 bytes whatever its old width.
        var sizeBytes = new Uint8Array(8);
        sizeBytes[0] = 0x01;
        for (var b = 7, rest = bodySize; b >= 1; b--, rest = Math.floor(rest / 256)) sizeBytes[b] = rest % 256;
        var idEnd = at + 4;  // Info's id is 4 bytes
        var out = new Uint8Array(bytes.length + duration.length + 8 - (child.data - idEnd));
        out.set(bytes.subarray(0, idEnd), 0);
        out.set(sizeBytes, idEnd);
        out.set(bytes.subarray(child.data, child.data + child.size), idEnd + 8);
        out.set(duration, idEnd + 8 + child.size);
        out.set(bytes.subarray(child.data + child.size), idEnd + 8 + bodySize);
        return out;
      }
      at = child.data + child.size;
    }
    return null;
  }
  clip.withDuration = withDuration;

  return clip;
})();
Module['bonefallClip'] = bonefallClip;
