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
  // leaves the next to start it).
  function startSoundOnFirstTouch() {
    const types = ['touchend', 'pointerup', 'pointerdown', 'click', 'keydown'];
    const resume = event => {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      if (!event.isTrusted || !context) return;  // a script's touches never start it
      if (context.state === 'running') {
        for (const type of types) window.removeEventListener(type, resume, true);
      } else {
        // A context the game has closed refuses: nothing is left to start then.
        context.resume().then(() => {
          if (context.state === 'running') console.log('Fizzy Lab: sound on');
        }, () => {});
      }
    };
    for (const type of types) window.addEventListener(type, resume, true);
  }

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
  };
  Module.canvas.addEventListener('webglcontextlost', event => {
    event.preventDefault();
    console.error('fizzylab: the browser took the drawing context away; reload the page');
  });
  startSoundOnFirstTouch();
})();
