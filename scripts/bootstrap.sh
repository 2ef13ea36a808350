#!/usr/bin/env bash
# Installs the Debian 12 packages Vorn needs to build, test and run.
# Only missing packages are installed; safe to run again.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config clang libclang-rt-14-dev python3 mold
  # core libraries
  libsimdjson-dev libfmt-dev libicu-dev libssl-dev libcurl4-openssl-dev
  libsecret-1-dev libplist-dev libsystemd-dev libglib2.0-dev
  # self-update: unpacking release archives; the release script and its tests
  libarchive-dev openssl zstd
  # Qt 6
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-svg-dev qt6-5compat-dev
  qt6-qpa-plugins libgl-dev libxkbcommon-dev
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-controls
  qml6-module-qtquick-templates qml6-module-qtqml-workerscript qml6-module-qtquick-layouts
  qml6-module-qt5compat-graphicaleffects qml6-module-qtquick-shapes
  # design kit faces and symbols
  fonts-inter fonts-vollkorn fonts-quicksand fonts-material-design-icons-iconfont
  # emoji of message reactions
  fonts-noto-color-emoji
  # picture reader
  libtesseract-dev libleptonica-dev tesseract-ocr tesseract-ocr-eng libzxing-dev zxing-cpp-tools libqrencode-dev
  libpng-dev libjpeg-dev libtiff-dev libwebp-dev libgif-dev libexif-dev libfreetype-dev fonts-dejavu-core
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev nlohmann-json3-dev
  xvfb xauth dbus
  # a real Secret Service (headless, on a private bus) for the keyring store's tests
  gnome-keyring
  # the agents as user units, and the private user manager of their end-to-end tests
  systemd dbus-user-session
  # the shell: X key grab, bus, and the desktop tools of the end-to-end tests
  libxcb1-dev libxcb-keysyms1-dev xdotool x11-utils dbus-daemon
  # a window manager under Xvfb for the onboarding window's drag test
  openbox
  # whether a compositing manager runs (its selection's owner, followed)
  libxcb-xfixes0-dev
  # seconds since the last input in X11 sessions without a D-Bus idle source
  libxcb-screensaver0-dev
  # links opened with the desktop's handler and the sign-in callback's scheme
  xdg-utils
  # voice notes: Opus decoding, the audio player, and the sound server of its playback test
  libopus-dev qt6-multimedia-dev pulseaudio pulseaudio-utils
  # the desktop's accessibility bus and a client reading it, for the screen-reader test
  at-spi2-core python3-pyatspi
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "bootstrap: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
