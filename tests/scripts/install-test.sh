#!/usr/bin/env bash
# cmake --install of a build into a fresh prefix: the standard layout, a desktop entry and
# AppStream metadata that their validators pass, the icon at every size, the manual page and
# the licence; and the installed game, run from another folder, finds its content under
# share/fizzylab from its own place; and the content, every language included, stays within its
# budget of 6 MB.
#   tests/scripts/install-test.sh BUILD_DIR
set -euo pipefail
build=${1:?build folder}
id=$(sed -n 's/^FIZZY_PACKAGE_NAME:STRING=//p' "$build/CMakeCache.txt")
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --prefix "$stage" >/dev/null

failed=0
fail() {
  echo "install-test: $*" >&2
  failed=1
}
for f in bin/fizzylab share/fizzylab/scenes/0-menu.json share/fizzylab/sounds/music.ogg \
  "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
  "share/icons/hicolor/scalable/apps/$id.svg" share/man/man6/fizzylab.6.gz \
  share/doc/fizzylab/copyright; do
  [ -e "$stage/$f" ] || fail "$f is not installed"
done

# A PNG's width and height stand in its header, bytes 16 to 23.
for size in 48 64 128 256; do
  png="$stage/share/icons/hicolor/${size}x${size}/apps/$id.png"
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" 2>/dev/null |
    awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}') || true
  [ "${w:-}" = "$size" ] && [ "${h:-}" = "$size" ] || fail "$png is not $size x $size"
done

desktop-file-validate "$stage/share/applications/$id.desktop" || fail "the desktop entry"
appstreamcli validate --no-net "$stage/share/metainfo/$id.metainfo.xml" >"$stage/appstream.txt" ||
  { cat "$stage/appstream.txt" >&2; fail "the AppStream metadata"; }
grep -q 'verbose' <(gzip -dc "$stage/share/man/man6/fizzylab.6.gz") ||
  fail "the manual page lacks --help's options"
grep -q 'LC_ALL' <(gzip -dc "$stage/share/man/man6/fizzylab.6.gz") ||
  fail "the manual page does not say how the language is chosen"

content_bytes=$(du -sb "$stage/share/fizzylab" | cut -f1)
[ "$content_bytes" -le $((6 * 1000 * 1000)) ] ||
  fail "the installed content takes $content_bytes bytes, over its budget of 6 MB"

out=$(cd / && SDL_AUDIODRIVER=dummy "$stage/bin/fizzylab" --check-content 2>&1) ||
  fail "the installed game's content check: $out"
[[ "$out" == *"content is fine: $stage/share/fizzylab"* ]] ||
  fail "the installed game did not take share/fizzylab: $out"
exit $failed
