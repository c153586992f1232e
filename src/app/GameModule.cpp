// Anchors the game's object library: every game class registers itself from its own file.
