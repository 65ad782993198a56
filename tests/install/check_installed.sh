#!/bin/sh
# Checks an installed tree, made by make install or unpacked from the
# Debian package, and runs its programs headless from there: the file list,
# the desktop entries, a man page for each program, the first run of the
# map program copying the demonstration data into the user's data folder
# and playing it, the second playing the copy, the slide show showing it,
# --version naming both versions, the interactive edition on a map of its
# own. Argument: the installed prefix (STAGE/usr/local, ROOT/usr).
set -eu
root=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }
# A man page as make install puts it (NAME.1) or as a package does (NAME.1.gz).
man_page() {
    for page in "$root/share/man/man1/$1.1" "$root/share/man/man1/$1.1.gz"; do
        [ -f "$page" ] && { echo "$page"; return 0; }
    done
    return 1
}

for f in bin/tolvane bin/tolvane-slides bin/tolvane-import bin/tolvane-keyscript \
         share/tolvane/demo/tv-demo.st share/tolvane/demo/tv-demo.pl share/tolvane/demo/tv-demo.key \
         share/tolvane/demo/tv-demo4.d1 share/tolvane/demo/tv-demo4.d2 share/tolvane/demo/using.hlp \
         share/applications/tolvane.desktop share/applications/tolvane-slides.desktop \
         share/icons/hicolor/128x128/apps/tolvane.png share/doc/tolvane/LICENSE share/doc/tolvane/NOTICE share/doc/tolvane/README.md; do
    [ -e "$root/$f" ] || fail "not installed: $f"
done
# Every picture the installed README shows is installed beside it.
for picture in $(grep -o '(docs/[a-z0-9-]*\.png)' "$root/share/doc/tolvane/README.md" | tr -d '()' | sort -u); do
    [ -f "$root/share/doc/tolvane/$picture" ] || fail "the README's $picture is not installed"
done
# Nothing but the data set goes into the demonstration folder.
[ "$(ls "$root/share/tolvane/demo" | grep -vc -e '^tv-demo' -e '\.hlp$')" = 0 ] || fail "stray files in share/tolvane/demo"
# The desktop entries are valid, the man pages render without a warning.
for f in "$root"/share/applications/*.desktop; do
    desktop-file-validate "$f" >"$scratch/validate.log" 2>&1 || fail "$f: $(cat "$scratch/validate.log")"
done
# Every installed program knows its name, has its man page, which renders
# without a warning, and tolvane(1) names each.
for program in "$root"/bin/*; do
    name=$(basename "$program")
    "$program" --version | grep -q "^$name [0-9]" || fail "$name --version: $("$program" --version)"
    rc=0
    "$program" --bogus 2>"$scratch/bogus.err" || rc=$?
    [ "$rc" = 2 ] && grep -q "^$name: unknown option '--bogus'" "$scratch/bogus.err" ||
        fail "$name --bogus: exit $rc, $(cat "$scratch/bogus.err")"
    page=$(man_page "$name") || fail "$name has no man page"
    warnings=$(zcat -f "$page" | groff -man -ww -z 2>&1)
    [ -z "$warnings" ] || fail "$name.1: $warnings"
    MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "^NAME" || fail "$name.1 does not render"
    [ "$name" = tolvane ] || zcat -f "$(man_page tolvane)" | grep -q "^\.BR $name (1)" || fail "tolvane(1) does not name $name"
done

mkdir "$scratch/home" "$scratch/work"
cd "$scratch/work"
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/data"
unset DISPLAY WAYLAND_DISPLAY
mine="$XDG_DATA_HOME/tolvane/demo"
"$root/bin/tolvane" --headless --fast --keys 0:2 --steps 40 --trace first.txt 2>first.err || fail "first run: exit $?"
grep -q "copied the demonstration data from $root/share/tolvane/demo into $mine; playing from $mine" first.err ||
    fail "first run did not say where it plays: $(cat first.err)"
[ -f "$mine/tv-demo.key" ] && [ -f "$mine/files1.hlp" ] || fail "no copy in $mine"
grep -q "Reading complete." first.txt || fail "the first run read no map"
"$root/bin/tolvane" --headless --fast --keys 0:2 --steps 40 --trace second.txt 2>second.err || fail "second run: exit $?"
grep -q "copied" second.err && fail "the second run copied again"
grep -q "playing from $mine" second.err || fail "second run: $(cat second.err)"
grep -q "Reading complete." second.txt || fail "the second run read no map"
# The slide show ends with exit code 1 when ESC stops it (headless, with no
# key left to come, it gets ESC).
rc=0
"$root/bin/tolvane-slides" --headless --fast --trace slides.txt 2>slides.err || rc=$?
[ "$rc" = 1 ] || fail "slides: exit $rc"
grep -q "playing from $mine" slides.err || fail "slides: $(cat slides.err)"
[ -s slides.txt ] || fail "the slide show wrote nothing"
"$root/bin/tolvane" --version | grep -q "^TOLVANE version: 2.03 D0$" || fail "--version: $("$root/bin/tolvane" --version)"
# The interactive edition stays where it is started: no copy needed.
"$root/bin/tolvane" --headless --fast --keys 0:2 -i 2>interactive.err || fail "interactive: exit $?"
grep -q "playing" interactive.err && fail "the interactive edition moved to the demonstration data"
# On a map of one's own without help files, Help finds them in the user's
# copy of the data set; closing the window with nothing changed ends it.
mkdir own
cp "$mine/tv-demo.st" own/town.st
cp "$mine/tv-demo.pl" own/town.pl
"$root/bin/tolvane" --headless --fast -i own/town --keys 0:2,100:enter,2000:h,4000:1,6000:space,8000:close,10000:q \
    --trace own.txt 2>own.err || fail "interactive on its own map: exit $?"
grep -q "USING COMMANDS" own.txt || fail "the interactive edition found no help page: $(cat own.err)"
[ "$(tail -n 1 own.txt | cut -f 5)" = "bye!" ] || fail "closing the window did not end the interactive edition"
grep -q "Do you want to quit" own.txt && fail "Quit asked though nothing was changed"
exit 0
