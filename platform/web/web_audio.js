// Web backend, the browser's side of sound: Web Audio, started at the
// player's first key or click (browsers allow sound only from then), each
// sound file (fetched by the page before the game started) decoded once, one sound at a time, and a default
// sound for a file that cannot be had. Linked with --js-library.
var LibraryKelvadroAudio = {
  $KdAudio__deps: ['$KdProbe'],
  $KdAudio: {
    context: null,
    generation: 0,
    playing: null,
    defaultBuffer: null,
    sounds: {},
    soundsAskedFor: false,

    start: function() {
      if (KdAudio.context) { if (KdAudio.context.state == 'suspended') KdAudio.context.resume(); return; }
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      KdAudio.context = new Context();
      KdAudio.defaultBuffer = KdAudio.makeDefaultSound(KdAudio.context);
    },

    // A short falling two-tone chime with soft edges, 0.15 s.
    makeDefaultSound: function(audio) {
      var rate = 44100, frames = Math.floor(rate * 0.15);
      var buffer = audio.createBuffer(1, frames, rate), data = buffer.getChannelData(0);
      for (var i = 0; i < frames; i++) {
        var tone = i < frames / 2 ? 988 : 740;
        var edge = Math.min(1, Math.min(i, frames - i) / 400);
        data[i] = 9000 / 32768 * edge * Math.sin(2 * Math.PI * tone * i / rate);
      }
      return buffer;
    },

    // A sound file decoded once, its buffer kept for every later request:
    // the bytes the page fetched before the game started (its loading bar
    // has checked them), else fetched now; a file that cannot be had or
    // decoded is the default sound.
    load: function(file) {
      if (!KdAudio.sounds[file]) {
        var audio = KdAudio.context;
        var kept = (Module['kelvadroSoundBytes'] || {})[file];
        // (decoding detaches the buffer it is given: it gets a copy)
        KdAudio.sounds[file] = (kept ? Promise.resolve(kept.slice(0)) : fetch(file).then(function(response) {
          if (!response.ok) throw new Error(file);
          return response.arrayBuffer();
        })).then(function(bytes) {
          return audio.decodeAudioData(bytes);
        }).then(function(buffer) {
          return {buffer: buffer, kind: 'file'};
        }, function() {
          return {buffer: KdAudio.defaultBuffer, kind: 'default'};
        });
      }
      return KdAudio.sounds[file];
    },

    stop: function() {
      if (KdAudio.playing) { try { KdAudio.playing.stop(); } catch (e) {} KdAudio.playing = null; }
    },

    playBuffer: function(buffer, generation, file, kind) {
      if (generation != KdAudio.generation) return;  // a newer request cut it off
      KdAudio.stop();
      var source = KdAudio.context.createBufferSource();
      source.buffer = buffer;
      source.connect(KdAudio.context.destination);
      source.start();
      KdAudio.playing = source;
      KdProbe.sound(file, kind);
    },
  },

  kd_web_play_sound: function(fileName) {
    var file = UTF8ToString(fileName);
    if (!KdAudio.context) {
      KdProbe.sound(file, 'none');
      return 0;
    }
    // The first request tells that sound is on: the page's other sounds are
    // asked for too, so each one is ready when the game first wants it.
    if (!KdAudio.soundsAskedFor) {
      KdAudio.soundsAskedFor = true;
      (Module['kelvadroSounds'] || []).forEach(KdAudio.load);
    }
    var generation = ++KdAudio.generation;
    KdAudio.stop();
    KdAudio.load(file).then(function(sound) {
      KdAudio.playBuffer(sound.buffer, generation, file, sound.kind);
    });
    return 1;
  },
};

autoAddDeps(LibraryKelvadroAudio, '$KdAudio');
mergeInto(LibraryManager.library, LibraryKelvadroAudio);
