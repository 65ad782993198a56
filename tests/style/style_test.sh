#!/bin/sh
# The style checks of make check on the tree and on planted faults:
#   style_test.sh names|format|planted-names|planted-format BUILD_DIR
# names, format: the source tree keeps the rule. planted-*: the check finds
# a misnamed function and type, and an unformatted file, naming each.
set -u
what=$1
build=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
case $what in
names) exec "$root/tools/check-names.sh" "$build" ;;
format) exec "$root/tools/check-format.sh" "$root" ;;
planted-names)
  out=$("$root/tools/check-names.sh" "$build" "$root/tests/style/fixture/names.cpp" -- -std=c++20 2>&1)
  status=$?
  ;;
planted-format)
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
  cp "$root/.clang-format" "$dir/"
  printf 'int main(){return 0;}\n' >"$dir/unformatted.cpp"
  printf 'int main() { return 0; }\n' >"$dir/formatted.cpp"
  out=$("$root/tools/check-format.sh" "$dir" 2>&1)
  status=$?
  ;;
*) echo "unknown check: $what"; exit 2 ;;
esac
echo "$out"
fail() { echo "FAILED: $1"; exit 1; }
[ "$status" -eq 1 ] || fail "the check exited $status, not 1"
case $what in
planted-names)
  echo "$out" | grep -q "names.cpp:5:.*'count_streets'" || fail "count_streets not named"
  echo "$out" | grep -q "names.cpp:10:.*'street_piece'" || fail "street_piece not named"
  [ "$(echo "$out" | grep -c 'names.cpp:')" -eq 2 ] || fail "a kept or marked name was named"
  ;;
planted-format)
  echo "$out" | grep -q '^./unformatted.cpp: ' || fail "unformatted.cpp not named"
  echo "$out" | grep -q '^./formatted.cpp' && fail "formatted.cpp named"
  ;;
esac
echo "the check names every planted fault"
