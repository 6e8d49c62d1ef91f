#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the prefix elsewhere (nothing may point back at
# the build or source tree) and plays the installed game headless from there.
#   installed_game.sh BUILD_DIR CMAKE
set -euo pipefail
build="$1"
cmake="$2"
tmp="$(mktemp -d "${TMPDIR:-/tmp}/brivo-install.XXXXXX")"
trap 'rm -rf -- "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$tmp/prefix" >/dev/null
mv "$tmp/prefix" "$tmp/moved"
p="$tmp/moved"

for f in bin/brivo share/applications/brivo.desktop share/icons/hicolor/256x256/apps/brivo.png \
         share/doc/brivo/input-script.md share/brivo/content/Scenes/Boot.scene \
         share/brivo/content/TableTool/allInOne.json; do
  [ -e "$p/$f" ] || fail "the install lacks $f"
done
[ -L "$p/share/brivo/content" ] && fail "the installed content is a link, not a copy"
grep -qx 'Exec=brivo' "$p/share/applications/brivo.desktop" || fail "the desktop entry does not start brivo"

# The default content is the prefix's own.
"$p/bin/brivo" --help | grep -qF "(default: $p/share/brivo/content)" ||
  fail "--help does not name the installed content: $("$p/bin/brivo" --help | grep -F -- '--content')"

# A run from another working folder, on the installed content only.
out="$(cd / && "$p/bin/brivo" --headless --data-dir "$tmp/data" --start-run --frames 900 2>/dev/null)" ||
  fail "the installed game stopped with status $?"
grep -q '^brivo: run ended by ' <<<"$out" || fail "no run was played: $out"

# Break the installed tables: the game must stop on them, so it read the prefix and not the build's.
printf 'not json' >"$p/share/brivo/content/TableTool/allInOne.json"
set +e
err="$(cd / && "$p/bin/brivo" --headless --data-dir "$tmp/data2" --frames 300 2>&1 >/dev/null)"
status=$?
set -e
[ "$status" -eq 1 ] || fail "broken installed tables: status $status, expected 1"
grep -qF 'TableTool/allInOne.json' <<<"$err" || fail "broken installed tables are not named"

# The binary copied away from its share/ says where it looked, touching no data folder.
mkdir "$tmp/alone"
cp "$p/bin/brivo" "$tmp/alone/"
set +e
err="$(LD_LIBRARY_PATH="$p/lib" "$tmp/alone/brivo" --headless --data-dir "$tmp/data3" --frames 10 2>&1 >/dev/null)"
status=$?
set -e
[ "$status" -eq 1 ] || fail "no content pack: status $status, expected 1"
grep -qF "no content pack at \"$tmp/share/brivo/content\"" <<<"$err" || fail "no content pack: $err"
[ -e "$tmp/data3" ] && fail "a data folder was made without content"
echo "installed game ran from $p"
