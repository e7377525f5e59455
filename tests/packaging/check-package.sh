#!/usr/bin/env bash
# Makes the Debian package of a build folder and checks it: the files a hotel
# needs are in it, the menu entries are valid, and lintian finds no error.
#   tests/packaging/check-package.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/zumerak_${version}_amd64.deb

rm -f "$deb"
cmake --build "$build" --target package >/dev/null
[ -f "$deb" ] || { echo "FAIL: no $deb"; exit 1; }

failed=0
listing=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
expected=(
  /usr/bin/zumerak /usr/bin/zumerak-sql /usr/bin/zumerak-admin /usr/bin/zumerak-keyservice /usr/bin/encoder-sim
  /usr/lib/zumerak/libZumerakEncoderSim.so /usr/lib/zumerak/zumerak-launch
  /usr/share/zumerak/Help.txt /usr/share/zumerak/Interface.en.txt /usr/share/zumerak/Interface.zh_CN.txt
  /usr/share/zumerak/skins/Cream.qss /usr/share/zumerak/skins/Night.qss
  /usr/share/applications/zumerak.desktop /usr/share/applications/zumerak-training.desktop
  /usr/share/icons/hicolor/scalable/apps/zumerak.svg
  /usr/share/man/man1/zumerak.1.gz /usr/share/man/man1/zumerak-sql.1.gz
  /usr/share/man/man1/zumerak-admin.1.gz /usr/share/man/man1/encoder-sim.1.gz
  /usr/share/man/man1/zumerak-keyservice.1.gz /usr/lib/systemd/system/zumerak-keyservice.service
  /usr/share/doc/zumerak/copyright /usr/share/doc/zumerak/changelog.gz
)
for file in "${expected[@]}"; do
  grep -qxF "$file" <<<"$listing" || { echo "FAIL: $file is not in the package"; failed=1; }
done

control=$(dpkg-deb -f "$deb" Depends Recommends)
grep -q 'libqt6core6' <<<"$control" || { echo "FAIL: the Qt libraries are not among the dependencies"; failed=1; }
grep -qF 'fonts-wqy-zenhei | fonts-noto-cjk' <<<"$control" || { echo "FAIL: no CJK font recommended"; failed=1; }

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
for entry in "$unpacked"/usr/share/applications/*.desktop; do
  desktop-file-validate "$entry" || { echo "FAIL: $(basename "$entry") is not a valid menu entry"; failed=1; }
done
# The manual pages say what the programs do, not that --help failed.
for page in "$unpacked"/usr/share/man/man1/*.1.gz; do
  zcat "$page" | grep -q '^\.SH DESCRIPTION' || { echo "FAIL: $(basename "$page") has no description"; failed=1; }
done

# The menu's training entry, for a new user of a Chinese desktop: the first
# start makes the folder in Chinese on the simulator and the console starts
# there; a second start keeps the folder as it is.
home=$unpacked/home
mkdir -p "$home"
launch=$unpacked/usr/lib/zumerak/zumerak-launch
if ! HOME=$home LANG=zh_CN.UTF-8 QT_QPA_PLATFORM=offscreen "$launch" --training --start-check; then
  echo "FAIL: the training entry does not start the console"
  failed=1
fi
training=$home/Zumerak-Training
for file in Zumerak.MDB System.ini Interface.txt Help.txt Skins/Cream.qss Reports; do
  [ -e "$training/$file" ] || { echo "FAIL: the training folder has no $file"; failed=1; }
done
grep -q "^EncoderLibrary=$unpacked/usr/lib/zumerak/libZumerakEncoderSim.so" "$training/System.ini" ||
  { echo "FAIL: the training folder's System.ini does not name the simulator"; failed=1; }
echo "HotelName=Kept" >> "$training/System.ini"
HOME=$home QT_QPA_PLATFORM=offscreen "$launch" --training --start-check || true
grep -q '^HotelName=Kept' "$training/System.ini" || { echo "FAIL: a later start remade the folder"; failed=1; }

# Errors fail; warnings are shown.
lintian_out=$(lintian --tag-display-limit 0 "$deb" 2>&1) || true
[ -n "$lintian_out" ] && printf '%s\n' "$lintian_out"
if grep -q '^E: ' <<<"$lintian_out"; then
  echo "FAIL: lintian reports errors"
  failed=1
fi
[ "$failed" -eq 0 ] && echo "$(basename "$deb"): $(wc -l <<<"$listing") entries, menu entries valid, no lintian error"
exit "$failed"
