#!/usr/bin/env bash
# Makes the Debian package with CPack and checks what it holds: its control
# fields and dependencies; the executable, its manual page, the desktop entry,
# the metainfo and the icon at every size in their standard places, and nothing
# outside /usr; and that the desktop entry and the metainfo validate together
# once unpacked.
# Usage: deb_package.sh CPackConfig.cmake WORK_DIR HAVE_EXECUTABLE NAME VERSION APP_ID
set -euo pipefail
config=$1 work=$2 have_executable=$3 name=$4 version=$5 app_id=$6
if [ "$have_executable" != 1 ]; then
  echo "the build has no $name executable yet: nothing to package"
  exit 77
fi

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
for package in libqt6core6 libqt6widgets6 fonts-crosextra-carlito fonts-liberation2; do
  grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

paths=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
expected_paths=(
  "./usr/bin/$name"
  "./usr/share/applications/$app_id.desktop"
  "./usr/share/metainfo/$app_id.metainfo.xml"
  "./usr/share/icons/hicolor/scalable/apps/$name.svg"
  "./usr/share/man/man1/$name.1.gz"
)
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
exit $status
