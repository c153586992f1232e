// The page side of Fizzy Lab in a browser, run before the game's own code (--pre-js).
//
// Page address options (all optional):
//   ?scene=N        start at that build index instead of the main menu
//   ?script=URL     fetch a script of the game's script language (same origin) and play it;
//                   pictures from its `screenshot` lines are kept in the page's /shots folder
//   ?trace          print the game's trace lines to the console
//   ?autoplay       the game plays itself, as fizzylab --autoplay
//   ?seed=N  ?ads=MODE  ?offline  ?reset-progress    as on the desktop command line
// When the game ends (a script's run, or a quit), Module.fizzyExitStatus holds its status and
// Module.fizzyEnded resolves with it.
(() => {
  const params = new URLSearchParams(location.search);
  const scriptUrl = params.get('script');
  const scriptFile = '/run/script.txt';

  // The per-user data folder (SDL's /libsdl/...) lives in IndexedDB: read it back before the
  // game starts; the game's backend copies each change back after the frame that made it.
  function mountProgress() {
    FS.mkdir('/libsdl');
    FS.mount(IDBFS, {}, '/libsdl');
    addRunDependency('fizzy-progress');
    FS.syncfs(true, error => {
      if (error) console.warn('Fizzy Lab starts with no stored progress here: ' + error);
      removeRunDependency('fizzy-progress');
    });
  }

  function fetchScript() {
    if (!scriptUrl) return;
    addRunDependency('fizzy-script');
    fetch(scriptUrl).then(answer => {
      if (!answer.ok) throw new Error(answer.status + ' ' + answer.statusText);
      return answer.text();
    }).then(text => {
      FS.mkdirTree('/run');
      FS.writeFile(scriptFile, text);
      removeRunDependency('fizzy-script');
    }).catch(error => {
      console.error('fizzylab: cannot fetch the script ' + scriptUrl + ': ' + error.message);
    });
  }

  function commandLine() {
    const args = ['--content-dir', '/content'];
    const valued = ['scene', 'seed', 'ads'];
    for (const name of valued) if (params.has(name)) args.push('--' + name, params.get(name));
    for (const flag of ['autoplay', 'trace', 'offline', 'reset-progress']) {
      if (params.has(flag)) args.push('--' + flag);
    }
    if (scriptUrl) args.push('--script', scriptFile, '--screenshot-dir', '/shots');
    return args;
  }

  let ended;
  Module.fizzyEnded = new Promise(resolve => { ended = resolve; });

  // main() as an asynchronous call: it gives the page every frame and ends when the game does.
  function start() {
    const argv = ['fizzylab'].concat(commandLine());
    const pointers = _malloc(4 * (argv.length + 1));
    argv.forEach((arg, i) => { HEAP32[(pointers >> 2) + i] = allocateUTF8(arg); });
    HEAP32[(pointers >> 2) + argv.length] = 0;
    ccall('main', 'number', ['number', 'number'], [argv.length, pointers], {async: true})
      .then(status => {
        Module.fizzyExitStatus = status;
        (status === 0 ? console.log : console.error)('Fizzy Lab ended with status ' + status);
        ended(status);
      });
  }

  // Browsers start sound only from a finger lifted, a click or a key: each one tries until the
  // sound runs (a touch made before the sound output opened, or one a browser does not count,
  // leaves the next to start it). One touch brings several of these events: the first resume
  // that starts the sound says so, and the rest stand down.
  function startSoundOnFirstTouch() {
    const types = ['touchend', 'pointerup', 'pointerdown', 'click', 'keydown'];
    let on = false;
    const stop = () => {
      for (const type of types) window.removeEventListener(type, resume, true);
    };
    const resume = event => {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      if (!event.isTrusted || !context || on) return;  // a script's touches never start it
      if (context.state === 'running') {
        on = true;
        stop();
        return;
      }
      // A context the game has closed refuses: nothing is left to start then.
      context.resume().then(() => {
        if (on || context.state !== 'running') return;
        on = true;
        stop();
        console.log('Fizzy Lab: sound on');
      }, () => {});
    };
    for (const type of types) window.addEventListener(type, resume, true);
  }

  // A finger taken over by the browser (a system gesture, the screen turning) ends in a
  // touchcancel that cannot be cancelled; SDL, which cancels every touch event it handles, would
  // have the browser complain about it. Such an event is taken as it is.
  function takeUncancellableTouches() {
    window.addEventListener('touchcancel', event => {
      if (!event.cancelable) event.preventDefault = () => {};
    }, true);
  }

  // Out of the child's sight: the tab hidden, the page left (pagehide), or the device held
  // upright (the page then shows only its "turn your device" picture). The game waits then
  // (WebBackend), without frames and without sound.
  let pageLeft = false;
  const upright = matchMedia('(orientation: portrait)');
  Module.fizzyOutOfSight = () =>
    pageLeft || document.visibilityState !== 'visible' || upright.matches;
  // Resolves at the next change of any of those, or after a second at the latest. (No
  // destructuring in a for-of here: Emscripten's minifier drops it.)
  Module.fizzySightChange = () => new Promise(resolve => {
    const changes = [[document, 'visibilitychange'], [window, 'pageshow'], [window, 'resize']];
    let timer;
    const done = () => {
      clearTimeout(timer);
      changes.forEach(change => change[0].removeEventListener(change[1], done));
      upright.removeEventListener('change', done);
      resolve();
    };
    changes.forEach(change => change[0].addEventListener(change[1], done));
    upright.addEventListener('change', done);
    timer = setTimeout(done, 1000);
  });
  window.addEventListener('pagehide', () => { pageLeft = true; });
  window.addEventListener('pageshow', () => { pageLeft = false; });

  // The sound output itself rests while the game waits out of sight (a phone's browser keeps
  // running a page's sound otherwise); it comes back only if it was on.
  Module.fizzySoundRest = resting => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (resting && context.state === 'running') {
      Module.fizzySoundRested = true;
      context.suspend().catch(() => {});
    } else if (!resting && Module.fizzySoundRested) {
      Module.fizzySoundRested = false;
      context.resume().catch(() => {});
    }
  };

  // The loading picture's bar: how much of the game's code and content has arrived. The two
  // downloads count by their share of the game's bytes (the build writes the sizes in).
  const sizes = {wasm: Number('FIZZY_WASM_BYTES'), data: Number('FIZZY_DATA_BYTES')};
  const arrived = {wasm: 0, data: 0};
  function showArrived() {
    const whole = (sizes.wasm || 1) + (sizes.data || 1);
    const share = file => Math.min(arrived[file], 1) * (sizes[file] || 1) / whole;
    const percent = Math.round(100 * (share('wasm') + share('data')));
    const bar = document.getElementById('bar');
    if (!bar) return;
    bar.firstElementChild.style.width = percent + '%';
    bar.setAttribute('aria-valuenow', String(percent));
    Module.fizzyArrived = percent;
  }
  // The content's download reports through Emscripten's status line.
  Module.setStatus = text => {
    const counted = /\((\d+)\/(\d+)\)/.exec(text);
    if (counted && Number(counted[2]) > 0) {
      arrived.data = Number(counted[1]) / Number(counted[2]);
      showArrived();
    }
  };
  // The code is fetched here, counted as it streams in and compiled while it does.
  Module.instantiateWasm = (imports, done) => {
    fetch('fizzylab.wasm', {credentials: 'same-origin'}).then(answer => {
      if (!answer.ok) throw new Error(answer.status + ' ' + answer.statusText);
      const reader = answer.body.getReader();
      let bytes = 0;
      const counted = new ReadableStream({
        async pull(controller) {
          const {done: end, value} = await reader.read();
          if (end) {
            arrived.wasm = 1;
            showArrived();
            controller.close();
            return;
          }
          bytes += value.length;
          if (sizes.wasm > 0) arrived.wasm = bytes / sizes.wasm;
          showArrived();
          controller.enqueue(value);
        },
      });
      const streamed = new Response(counted, {headers: {'Content-Type': 'application/wasm'}});
      return WebAssembly.instantiateStreaming(streamed, imports);
    }).then(result => done(result.instance, result.module), error => {
      console.error('fizzylab: cannot load the game\'s code: ' + error.message);
    });
    return {};
  };

  // Kept for offline play and installing on the home screen: the service worker (sw.js)
  // serves the page and its files from the browser's cache.
  const workers = 'serviceWorker' in navigator && window.isSecureContext;
  function keepForOffline() {
    if (!workers) return;
    navigator.serviceWorker.register('sw.js').catch(error => {
      console.warn('Fizzy Lab cannot be kept for playing offline here: ' + error.message);
    });
  }

  // The content folders the page does not load with the game: each language's voice (some
  // 400 KB a language, seven languages) comes only for the language in use, when the game asks
  // for its folder (WebPage::fetchContent). One package a folder beside the page, packed by
  // Emscripten's file_packager: <name>.data holds the files one after another, <name>.json their
  // names and places. (Unpacked here rather than by file_packager's own loader, which throws out
  // of reach of the page when a download fails, offline, and tells no one when it is done.)
  // scripts/web-build writes in the list, "folder=name" pairs.
  const packages = {};
  'FIZZY_PACKAGES'.split(',').forEach(pair => {
    const at = pair.indexOf('=');
    if (at > 0) packages[pair.slice(0, at)] = {name: pair.slice(at + 1), state: 'away'};
  });
  function fetched(file, read) {
    return fetch(file, {credentials: 'same-origin'}).then(answer => {
      if (!answer.ok) throw new Error(file + ': ' + answer.status + ' ' + answer.statusText);
      return read(answer);
    });
  }
  function unpack(name) {
    return Promise.all([fetched(name + '.json', answer => answer.json()),
                        fetched(name + '.data', answer => answer.arrayBuffer())])
      .then(parts => {
        const index = parts[0], bytes = new Uint8Array(parts[1]);
        // Halves of two builds (a server half-way through an update) would mix up the clips.
        if (bytes.length !== index.remote_package_size)
          throw new Error(name + '.data does not match ' + name + '.json');
        index.files.forEach(file => {
          FS.mkdirTree(file.filename.slice(0, file.filename.lastIndexOf('/')));
          FS.writeFile(file.filename, bytes.subarray(file.start, file.end));
        });
      });
  }
  // The service worker keeps what the page fetched; a new build's worker is told again as it
  // takes over (its cache starts with the game's own files only).
  function keepPackage(name) {
    if (!workers) return;
    navigator.serviceWorker.ready.then(registration => {
      if (registration.active) registration.active.postMessage({keep: [name + '.json', name + '.data']});
    });
  }
  if (workers) {
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      Object.keys(packages).forEach(folder => {
        if (packages[folder].state === 'here') keepPackage(packages[folder].name);
      });
    });
  }
  // True once the folder's files are in the file system (and for a folder that came with the
  // game); else starts its download, unless it runs already, and answers false meanwhile. A
  // failed download is tried again at the next ask.
  Module.fizzyFetchContent = folder => {
    const wanted = packages[folder];
    if (!wanted || wanted.state === 'here') return true;
    if (wanted.state === 'arriving') return false;
    wanted.state = 'arriving';
    unpack(wanted.name).then(() => {
      wanted.state = 'here';
      keepPackage(wanted.name);
    }, error => {
      wanted.state = 'failed';
      if (!wanted.warned) console.warn('Fizzy Lab plays without ' + folder + ' for now: ' + error.message);
      wanted.warned = true;
    });
    return false;
  };

  Module.canvas = document.getElementById('canvas');
  Module.arguments = [];
  Module.preRun = (Module.preRun || []).concat([mountProgress, fetchScript]);
  Module.onRuntimeInitialized = start;
  Module.print = text => console.log(text);
  // The game's own error lines are errors in the console; its other lines are notes.
  Module.printErr = text =>
    (/^(error: |fizzylab: )/.test(text) ? console.error : console.log)(text);
  Module.onFirstPicture = () => {
    Module.fizzyFirstPicture = performance.now();
    document.body.classList.add('running');
    keepForOffline();  // once the game is on: its downloads come first
  };
  Module.canvas.addEventListener('webglcontextlost', event => {
    event.preventDefault();
    console.error('fizzylab: the browser took the drawing context away; reload the page');
  });
  startSoundOnFirstTouch();
  takeUncancellableTouches();
})();
