#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root and starts the installed
# program there with HOME in a temporary folder: the program folder must appear in the
# user's data folder, filled from the installation files, and a second start must keep a
# changed catalogue.
#     InstalledProgramTest.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

desktop-file-validate "$source/packaging/example.sorvanta.Ribbon.desktop"
appstreamcli validate --no-net "$source/packaging/example.sorvanta.Ribbon.metainfo.xml"

cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" ||
  { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/package/sorvanta_*.deb)
dpkg-deb -f "$deb" Depends | grep -q libqt6svg6 || fail "the package does not depend on the SVG icon engine"
dpkg -x "$deb" "$work/root"
for f in usr/bin/sorvanta usr/share/sorvanta/Config/Item.txt usr/share/sorvanta/User/範例.xml \
         usr/share/applications/example.sorvanta.Ribbon.desktop \
         usr/share/metainfo/example.sorvanta.Ribbon.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/example.sorvanta.Ribbon.svg; do
  [ -e "$work/root/$f" ] || fail "the package lacks $f"
done

mkdir -p "$work/home"
folder="$work/home/.local/share/sorvanta"
# Starts the installed program and waits (at most a minute) until the file exists, then ends it.
start_until() {
  # The browser engine's sandbox needs kernel features a build machine may lack.
  env -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$work/home" QT_QPA_PLATFORM=offscreen \
    QTWEBENGINE_DISABLE_SANDBOX=1 \
    "$work/root/usr/bin/sorvanta" >>"$work/program.log" 2>&1 &
  pid=$!
  for _ in $(seq 600); do
    [ -e "$1" ] && break
    kill -0 "$pid" 2>/dev/null || { cat "$work/program.log"; fail "the program ended before $1 appeared"; }
    sleep 0.1
  done
  [ -e "$1" ] || { cat "$work/program.log"; fail "$1 did not appear"; }
  # Let the start-up run past the filling of the folder before ending the program.
  sleep 1
  kill -0 "$pid" 2>/dev/null || { cat "$work/program.log"; fail "the program did not keep running"; }
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
}

start_until "$folder/User/範例.xml"
[ -f "$folder/Config/Item.txt" ] || fail "no Config/Item.txt in $folder"
[ -d "$folder/User" ] || fail "no User/ in $folder"
cmp -s "$folder/Config/Item.txt" "$work/root/usr/share/sorvanta/Config/Item.txt" || fail "Item.txt differs"
[ ! -e "$work/root/usr/bin/Config" ] || fail "the installed program wrote beside its executable"

# A second start keeps the changed catalogue; a missing station table comes back.
printf '收入,測試項目\r\n' >>"$folder/Config/Item.txt"
cp "$folder/Config/Item.txt" "$work/changed-item.txt"
rm "$folder/Config/Train.txt"
start_until "$folder/Config/Train.txt"
cmp -s "$folder/Config/Item.txt" "$work/changed-item.txt" || fail "the second start overwrote Config/Item.txt"
echo "ok: $folder"
