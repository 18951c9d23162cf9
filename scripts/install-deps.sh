#!/usr/bin/env bash
# Installs from Debian's packages everything the build, the tests and the
# benchmarks need; with --windows also what the Windows cross build and its
# tests under Wine need. Safe to run again: it installs only what is missing.
set -euo pipefail

windows_packages=(
  g++-mingw-w64-x86-64-posix  # mingw-w64 with std::thread (the win32 variant has none)
  wine wine64                 # the Windows program and its tests run under Wine
  nsis                        # the installer
  googletest                  # GoogleTest's sources, built for Windows
  zip unzip
  locales                     # the Spanish locale the shell's About box follows under Wine
)
extra=()
if [ "${1:-}" = "--windows" ]; then
  extra=("${windows_packages[@]}")
fi

packages=(
  # toolchain
  g++ clang-14 libclang-rt-14-dev cmake ninja-build pkg-config
  # libraries
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libxcb1-dev  # the platform layer's X11 hints and display check
  qt6-translations-l10n  # Qt's own texts in Spanish
  libx11-dev libxtst-dev libxdamage-dev  # the benchmark that types and watches repaints on X, the Windows hand-over watch
  libgtest-dev libgmock-dev libbenchmark-dev
  # the Unicode Character Database, for the upper-case table
  unicode-data
  # the fonts the windows ask for, through their metric-compatible stand-ins
  fonts-crosextra-carlito fonts-liberation2 fontconfig
  # fallbacks for what those lack, small ones: Hebrew and Arabic (DejaVu),
  # Devanagari, Thai, CJK and colour emoji
  fonts-dejavu-core fonts-lohit-deva fonts-tlwg-garuda-ttf fonts-wqy-microhei
  fonts-noto-color-emoji
  # a real display for the tests that need one, and a small window manager
  xvfb xauth openbox xdotool x11-utils imagemagick
  xclip  # the typing benchmark reads the copied text from another process
  ibus ibus-hangul  # a real input method, for scripts/ibus-preedit-look.sh
  strace  # the test that the program writes nothing and starts nothing
  # a Wayland desktop for the tests, with and without XWayland
  weston qt6-wayland xwayland
  # the accessibility bus, for the screen-reader test
  at-spi2-core python3-pyatspi dbus dbus-x11
  # icons, desktop files and the Debian package
  librsvg2-bin icoutils desktop-file-utils appstream dpkg-dev lintian file
  "${extra[@]}"
)

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi

# Fonts for the Wine prefix alone (scripts/wine-prefix.sh copies them into
# it), unpacked from Debian's packages where fontconfig does not look, so
# that Linux keeps its own fallbacks: Symbola, outline emoji that Wine's GDI
# draws (it draws no colour bitmap font such as Noto Color Emoji).
wine_fonts=/usr/local/lib/zuruvar/wine-fonts
wine_font_packages=(fonts-symbola)
if [ "${1:-}" = "--windows" ] && [ ! -e "$wine_fonts/.fonts-symbola" ]; then
  unpacked=$(mktemp -d)
  chmod 755 "$unpacked"  # apt fetches as its own user
  (cd "$unpacked" && apt-get download -q "${wine_font_packages[@]}" ||
    { $sudo apt-get update -q && apt-get download -q "${wine_font_packages[@]}"; })
  for deb in "$unpacked"/*.deb; do dpkg-deb -x "$deb" "$unpacked/root"; done
  $sudo mkdir -p "$wine_fonts"
  find "$unpacked/root" -name '*.ttf' -exec $sudo install -m 644 {} "$wine_fonts/" \;
  $sudo touch "$wine_fonts/.fonts-symbola"
  rm -rf "$unpacked"
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing from Debian's packages: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
