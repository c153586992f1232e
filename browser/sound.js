// Emscripten's own autoResumeAudioContext, which SDL's sound output calls as it opens, resumes
// the sound at the first touch only, even when the browser does not count that touch, and
// leaves the resume it started unanswered when the game closes the sound. The page starts the
// sound itself (page.js: at each touch, click or key until it runs), so SDL's call does nothing.
mergeInto(LibraryManager.library, {
  $autoResumeAudioContext: function(context) {},
});
