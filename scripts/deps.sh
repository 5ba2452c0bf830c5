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

# What the tests load besides the build: the CJK font the pages are laid out for (without it every
# caption is boxes and the layout checks measure the wrong glyphs).
FENWAVE_TEST_PACKAGES=(fonts-noto-cjk)

# What the tests of real input add: a virtual X display (xvfb, with xauth for xvfb-run) and
# xdotool for real pointer and key events; and Qt's own translations, which the application
# loads for the standard buttons of its message boxes in Chinese (确定, 取消, 是, 否).
FENWAVE_TEST_PACKAGES+=(xvfb xauth xdotool qt6-translations-l10n)
