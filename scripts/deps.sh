# Installs the Debian packages given as arguments when any of them is missing.
# Sourced by the other scripts; uses sudo when not run as root.
fenwave_install_missing() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq "${missing[@]}"
}

# What every build needs: compiler, CMake, Ninja, Qt 6 with the serial port module, GoogleTest
# and Google Benchmark.
FENWAVE_BUILD_PACKAGES=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-serialport-dev
  libgl-dev libgtest-dev libgmock-dev libbenchmark-dev)

# What the application loads when it runs, besides Qt's libraries (which the build packages
# bring): Qt's platform plugins (its window on X11 or Wayland) and the CJK font its texts are
# drawn with (without it every caption is boxes), and Qt's own translations, which give the
# standard buttons of its message boxes their Chinese texts (确定, 取消, 是, 否).
FENWAVE_RUN_PACKAGES=(qt6-qpa-plugins fonts-noto-cjk qt6-translations-l10n)

# What the tests load besides the build: what the application loads, and DejaVu Sans, the font
# the page layout is also checked with on its own (all a machine without a CJK font has).
FENWAVE_TEST_PACKAGES=("${FENWAVE_RUN_PACKAGES[@]}" fonts-dejavu-core)

# What scripts/package needs besides the build: dpkg-shlibdeps and file for the package's library
# dependencies, and the validators of the desktop entry and of the AppStream metainfo.
FENWAVE_PACKAGE_PACKAGES=(dpkg-dev file desktop-file-utils appstream)

# What the tests of real input add: a virtual X display (xvfb, with xauth for xvfb-run) and
# xdotool for real pointer and key events.
FENWAVE_TEST_PACKAGES+=(xvfb xauth xdotool)
