#!/usr/bin/env bash
# package_test.sh -- Vantor as it is installed: into a prefix with cmake
# --install, or as the Debian package that cpack builds, unpacked with
# dpkg-deb -x (never installed on the system). Either way the tree must hold
# exactly the expected files, its manual pages, desktop entries, icons and
# AppStream data must pass their validators, and its vantor-replay must run
# from there and make a video through the tree's own video module.
#
#   package_test.sh install FILES BUILD_DIR WORK_DIR VERSION BUILT_REPLAY
#   package_test.sh deb     FILES BUILD_DIR WORK_DIR VERSION CPACK
#
# FILES lists the files expected under the prefix, as the build configures
# them. WORK_DIR is emptied first and keeps the tree for a look afterwards.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mode=$1 files=$2 build=$3 work=$4 version=$5 tool=$6

fail() {
  echo "FAIL ($mode): $*" >&2
  exit 1
}

# A program's path under the prefix: the programs and the video module are
# all that the list holds outside share/.
program_path() {
  grep -v '^share/' "$files" | grep -E "(^|/)$1\$"
}

# check_files ROOT: the files and links under ROOT are the expected ones.
check_files() {
  local program
  LC_ALL=C sort "$files" >"$work/expected-files.txt"
  (cd "$1" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort) >"$work/files.txt"
  diff -u "$work/expected-files.txt" "$work/files.txt" ||
    fail "the files under $1 are not the expected ones (- expected, + found)"
  for program in vantor vantor-manual vantor-replay; do
    [ -x "$1/$(program_path "$program")" ] || fail "$program is not executable"
  done
  [ -z "$(find "$1/share" -type f -perm /111)" ] || fail "executable files under share/"
  [ "$(stat -c %a "$1/$(program_path vantor-video.so)")" = 644 ] || fail "the video module's mode is not 644"
  [ "$(readlink "$1/share/man/man6/vantor-manual.6.gz")" = vantor.6.gz ] ||
    fail "vantor-manual.6.gz is not a link to vantor.6.gz"
}

# check_man ROOT: man formats each page, under both names of vantor.6,
# without a warning, and the page carries the project's version. The command
# vantor-replay has its page in section 1, the games theirs in section 6.
check_man() {
  local page name heading
  for page in man6/vantor.6 man6/vantor-manual.6 man1/vantor-replay.1; do
    name=$(basename "$page")
    MANWIDTH=80 man --warnings -l "$1/share/man/$page.gz" >"$work/$name.txt" 2>"$work/$name.warnings"
    [ ! -s "$work/$name.warnings" ] || {
      cat "$work/$name.warnings" >&2
      fail "man warns about $name"
    }
    grep -q "^Vantor $version " "$work/$name.txt" || fail "$name does not show version $version"
    heading=${name/vantor-manual/vantor} # the second name of vantor.6
    heading="${heading%.*}(${heading##*.})"
    head -n 1 "$work/$name.txt" | grep -qF "$heading" || fail "$name is not headed $heading"
  done
  grep -q '^ *vantor, vantor-manual - ' "$work/vantor-manual.6.txt" || fail "vantor-manual.6 is not the page of vantor"
  grep -q -- '--snapshot N:FILE.png' "$work/vantor-replay.1.txt" || fail "vantor-replay.1 lacks --snapshot"
  # What is true when vantor-manual starts: the spin about (1, 1, 1) runs, s stops it.
  tr -s ' \n' '  ' <"$work/vantor-manual.6.txt" | grep -qF 'the view spins about the (1, 1, 1) axis' ||
    fail "vantor-manual.6 does not say that the view spins at start"
}

# check_desktop ROOT: the desktop entries validate, run a program of the
# tree in a terminal and show an icon that is there in all three sizes.
check_desktop() {
  local entry program size
  for entry in vantor vantor-manual; do
    desktop-file-validate "$1/share/applications/$entry.desktop" || fail "$entry.desktop does not validate"
    program=$(sed -n 's/^Exec=//p' "$1/share/applications/$entry.desktop")
    [ "$program" = "$entry" ] || fail "$entry.desktop runs '$program'"
    grep -qx 'Terminal=true' "$1/share/applications/$entry.desktop" || fail "$entry.desktop: no Terminal=true"
    grep -qx 'Icon=vantor' "$1/share/applications/$entry.desktop" || fail "$entry.desktop: not Icon=vantor"
    # The window's WM_CLASS class, which tests/window checks on the window.
    grep -qx "StartupWMClass=${entry^}" "$1/share/applications/$entry.desktop" ||
      fail "$entry.desktop: not StartupWMClass=${entry^}"
  done
  for size in 64 128 256; do
    [ "$(identify -format '%m %wx%h' "$1/share/icons/hicolor/${size}x$size/apps/vantor.png")" = \
      "PNG ${size}x$size" ] || fail "the ${size}x$size icon is not a PNG of that size"
  done
  appstreamcli validate --no-net "$1/share/metainfo/org.example.vantor.metainfo.xml" ||
    fail "the AppStream metainfo does not validate"
  # The tree as a whole: the metainfo's launchables are the desktop entries there.
  appstreamcli validate-tree --no-net "$1" || fail "the AppStream tree does not validate"
}

check_tree() {
  check_files "$1"
  check_man "$1"
  check_desktop "$1"
}

# check_version ROOT: the --version line of each program of the tree, which
# needs no display.
check_version() {
  local program path
  for program in vantor vantor-manual vantor-replay; do
    path=$1/$(program_path "$program")
    [ "$(env -u DISPLAY "$path" --version)" = "$program $version" ] ||
      fail "$path --version is not '$program $version'"
  done
}

# check_video ROOT: the tree's vantor-replay, run from a folder of its own,
# makes a video, loading the tree's video module (the dynamic loader lists
# what it loads).
check_video() {
  local replay module
  replay=$1/$(program_path vantor-replay)
  module=$1/$(program_path vantor-video.so)
  mkdir "$work/video"
  (cd "$work/video" && env -u DISPLAY LD_DEBUG=files LD_DEBUG_OUTPUT="$work/video.ld" "$replay" --frames 10 \
    --key 0:1 --video 1-10:x.webm --scale 0.25 >/dev/null) || fail "$replay made no video"
  [ "$(head -c 4 "$work/video/x.webm" | od -An -tx1 | tr -d ' ')" = 1a45dfa3 ] || fail "$replay's video is no WebM file"
  grep -qF "file=$module " "$work"/video.ld.* || fail "$replay did not load $module"
}

# Into a prefix: the tree, then the installed replay, run from a folder of its
# own with no display, prints the banner and draws what the built one draws.
run_install() {
  local prefix=$work/prefix replay
  cmake --install "$build" --prefix "$prefix" >"$work/install.log"
  check_tree "$prefix"
  replay=$prefix/$(program_path vantor-replay)
  check_version "$prefix"
  mkdir "$work/run"
  (cd "$work/run" && env -u DISPLAY "$replay" --frames 10 --snapshot 10:x.png >console.txt) ||
    fail "the installed vantor-replay failed"
  cmp "$here/../data/banner.txt" "$work/run/console.txt" || fail "the installed vantor-replay printed other text"
  (cd "$work" && env -u DISPLAY "$tool" --frames 10 --snapshot 10:built.png >/dev/null) ||
    fail "the built vantor-replay failed"
  cmp "$work/built.png" "$work/run/x.png" || fail "the installed vantor-replay drew another picture"
  check_video "$prefix"
}

# dpkg-deb -f PACKAGE FIELD must match the extended regular expression.
check_field() {
  dpkg-deb -f "$1" "$2" | grep -Eq "$3" || fail "control field $2 is '$(dpkg-deb -f "$1" "$2")'"
}

# As a Debian package: its name and control fields, lintian, then the
# unpacked tree below usr/ and its replay.
run_deb() {
  local deb
  deb=$work/vantor_${version}_$(dpkg --print-architecture).deb
  "$tool" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" ||
    {
      cat "$work/cpack.log" >&2
      fail "cpack failed"
    }
  [ -f "$deb" ] || fail "cpack made no $(basename "$deb")"
  check_field "$deb" Package '^vantor$'
  check_field "$deb" Version "^$version\$"
  check_field "$deb" Section '^games$'
  ! dpkg-deb -f "$deb" Recommends | grep -q xvfb || fail "the package still recommends xvfb"
  check_field "$deb" Depends 'libglut[^,]*,.*libpng'
  check_field "$deb" Depends '(^|, )libegl1[ ,]'
  check_field "$deb" Depends '(^|, )libegl-mesa0(,|$)'
  check_field "$deb" Depends '(^|, )libgl1-mesa-dri(,|$)'
  check_field "$deb" Depends '(^|, )libavcodec[0-9]+ .*(^|, )libavformat[0-9]+ '
  check_field "$deb" Homepage '^https://vantor.example.org/$'
  lintian --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 ||
    {
      cat "$work/lintian.txt" >&2
      fail "lintian found errors or warnings"
    }
  # Every tag, the informational and pedantic ones too: none about hardening
  # (fortified functions, bindnow, relro, PIE, the stack protector).
  lintian --pedantic -I --fail-on none "$deb" >"$work/lintian-all.txt" 2>&1 ||
    {
      cat "$work/lintian-all.txt" >&2
      fail "lintian --pedantic -I did not run"
    }
  ! grep -E '^[EWIPX]: vantor: hardening-' "$work/lintian-all.txt" || fail "lintian reports missing hardening"
  dpkg-deb -x "$deb" "$work/root"
  [ "$(ls -A "$work/root")" = usr ] || fail "the package installs outside /usr"
  check_tree "$work/root/usr"
  check_version "$work/root/usr"
  check_video "$work/root/usr"
}

rm -rf "$work"
mkdir -p "$work"
case $mode in
  install) run_install ;;
  deb) run_deb ;;
  *) fail "unknown mode" ;;
esac
echo "package test ($mode): passed"
