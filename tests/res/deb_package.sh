#!/usr/bin/env bash
# Makes the Debian package with CPack and checks what it holds: its control
# fields and dependencies; the executable, its manual page, the desktop entry,
# the metainfo and the icon at every size in their standard places, and nothing
# outside /usr; and that the desktop entry and the metainfo validate together
# once unpacked; and that lintian finds no error and no warning in it (the
# changelog, the copyright file, the maintainer's address, full RELRO). A
# build without the executable packages the rest alone.
# Usage: deb_package.sh CPackConfig.cmake WORK_DIR HAVE_EXECUTABLE NAME VERSION APP_ID
set -euo pipefail
config=$1 work=$2 have_executable=$3 name=$4 version=$5 app_id=$6

rm -rf "$work"
mkdir -p "$work"
if ! cpack --config "$config" -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
deb=$(echo "$work/${name}_${version}_"*.deb)

status=0
fail() {
  echo "$*"
  status=1
}

for expected in "Package=$name" "Version=$version" "Section=utils" "Architecture=$(dpkg --print-architecture)"; do
  field=${expected%%=*}
  actual=$(dpkg-deb --field "$deb" "$field")
  [ "$actual" = "${expected#*=}" ] || fail "$field is '$actual', not '${expected#*=}'"
done
depends=$(dpkg-deb --field "$deb" Depends)
required=(fonts-crosextra-carlito fonts-liberation2 qt6-translations-l10n)
[ "$have_executable" = 1 ] && required+=(libqt6core6 libqt6widgets6)
for package in "${required[@]}"; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

recommends=$(dpkg-deb --field "$deb" Recommends)
grep -qE "(^|, )qt6-wayland( |,|$)" <<<"$recommends" || fail "Recommends lacks qt6-wayland: $recommends"

paths=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
expected_paths=(
  "./usr/share/applications/$app_id.desktop"
  "./usr/share/metainfo/$app_id.metainfo.xml"
  "./usr/share/icons/hicolor/scalable/apps/$name.svg"
  "./usr/share/man/man1/$name.1.gz"
)
[ "$have_executable" = 1 ] && expected_paths+=("./usr/bin/$name")
for size in 16 20 24 32 40 48 64 72 96 128 256; do
  expected_paths+=("./usr/share/icons/hicolor/${size}x${size}/apps/$name.png")
done
for path in "${expected_paths[@]}"; do
  grep -qxF "$path" <<<"$paths" || fail "the package lacks $path"
done
outside=$(grep -vE '^\./(usr/.*)?$' <<<"$paths" || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

dpkg-deb --extract "$deb" "$work/root"
appstreamcli validate-tree --no-net "$work/root" >"$work/validate.log" 2>&1 ||
  fail "appstreamcli validate-tree: $(cat "$work/validate.log")"
# Full RELRO: a read-only segment after relocation, every symbol bound at
# start (lintian only mentions the latter).
if [ "$have_executable" = 1 ]; then
  program=$work/root/usr/bin/$name
  readelf --program-headers --wide "$program" | grep -q GNU_RELRO || fail "$name has no RELRO segment"
  readelf --dynamic "$program" | grep -qE 'FLAGS.*\bNOW\b|BIND_NOW' || fail "$name is not bound at start (BIND_NOW)"
fi
# Lintian's own exit status follows --fail-on; its tags are shown either way.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
  fail "lintian: $(cat "$work/lintian.log")"
exit $status
