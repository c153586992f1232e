// How many canvas pixels SDL gives each CSS pixel of the page. A phone's screen has three or
// more to a CSS pixel; the game's flat pictures look the same at two, and a canvas of nine
// pixels where two would do costs the phone most of its frame. So the canvas's backing store is
// at most twice its size on the page, and never larger than the game's own 1920 x 1080 picture.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    const screen = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1;
    const canvas = Module.canvas;
    const width = canvas ? canvas.clientWidth : 0, height = canvas ? canvas.clientHeight : 0;
    let ratio = Math.min(screen, 2);
    // A hidden canvas (the device held upright) has no size to fit.
    if (width > 0 && height > 0) ratio = Math.min(ratio, 1920 / width, 1080 / height);
    return ratio;
  },
});
