#!/usr/bin/env bash
# scripts/check-layers on copies of src/: it holds on the tree as it is, and each include below,
# put into a file of its own in a fresh copy, fails it with that file and line named, or holds
# where the order allows the include.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
check="$repo/scripts/check-layers"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# expected | new file under src/ | its one line
cases=(
  'fails | interaction/Probe.cpp     | #include "experiments/balloon/BaloonManager.h"'
  'fails | flow/Probe.cpp            | #include "app/Options.h"'
  'fails | flow/Probe.cpp            | #include <flow/Progress.h>'
  'fails | app/Probe.cpp             | #include <platform/core/Engine.h>'
  'fails | interaction/Probe.cpp     | #include "../interaction/Drag.h"'
  'fails | interaction/Probe.cpp     | #include "Drag.h"'
  'fails | platform/store/Probe.h    | #include "platform/scene/Assets.h"'
  'fails | platform/adsdk/Probe.cpp  | #include "platform/rating/RatingPrompt.h"'
  'fails | platform/core/Probe.cpp   | #include "flow/Progress.h"'
  'fails | ads/Probe.cpp             | #include "audio/AudioManager.h"'
  'fails | minigame/Probe.cpp        | #include "experiments/ObjectLists.h"'
  'fails | experiments/lemon/Probe.h | #include "experiments/balloon/BaloonManager.h"'
  'fails | platform/Probe.h          | #include "platform/core/Engine.h"'
  'fails | audio/Probe.cpp           | #include <SDL.h>'
  'holds | minigame/Probe.cpp        | #include "interaction/Drag.h"'
  'holds | experiments/lemon/Probe.h | #include "experiments/ObjectLists.h"'
  'holds | app/Probe.cpp             | #include <nlohmann/json.hpp>'
)

trim() {
  local s=$1
  s=${s#"${s%%[![:space:]]*}"}
  echo "${s%"${s##*[![:space:]]}"}"
}

failures=0
complain() {
  echo "FAIL: $1" >&2
  sed 's/^/    /' "$work/out" >&2
  failures=$((failures + 1))
}

# The tree as it is, and a plain copy of it checked through the root argument.
"$check" >"$work/out" 2>&1 || complain "the tree as it is"
cp -r "$repo/src" "$work/plain"
mkdir "$work/copy" && mv "$work/plain" "$work/copy/src"
"$check" "$work/copy" >"$work/out" 2>&1 || complain "an unchanged copy of src/"

for entry in "${cases[@]}"; do
  IFS='|' read -r expected file line <<<"$entry"
  expected=$(trim "$expected") file=$(trim "$file") line=$(trim "$line")
  rm -rf "$work/case" && mkdir "$work/case" && cp -r "$work/copy/src" "$work/case/src"
  mkdir -p "$(dirname "$work/case/src/$file")"
  echo "$line" >"$work/case/src/$file"
  status=0
  "$check" "$work/case" >"$work/out" 2>&1 || status=$?
  if [ "$expected" = holds ]; then
    [ "$status" -eq 0 ] || complain "src/$file with $line should hold (exit $status)"
  elif [ "$status" -ne 1 ]; then
    complain "src/$file with $line should fail with exit 1 (exit $status)"
  elif ! grep -qF "src/$file:1: $line" "$work/out"; then
    complain "src/$file with $line fails without naming src/$file:1"
  fi
done

if [ "$failures" -gt 0 ]; then
  echo "check-layers-test: $failures case(s) failed" >&2
  exit 1
fi
echo "check-layers-test: the tree holds and all ${#cases[@]} cases come out as expected"
