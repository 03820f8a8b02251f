#!/usr/bin/env bash
# Installs, only when missing, every Debian package that building, testing and
# benchmarking Longshot needs. Safe to run again; asks nothing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config sqlite3 libsqlite3-dev nlohmann-json3-dev libglm-dev
  libbullet-dev libncurses-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev tmux
  # The house format and the bug checks CI runs (scripts/check-format.sh, scripts/check-tidy.sh).
  clang-format clang-tidy
  # The window: SDL2, OpenGL through libepoxy, Dear ImGui with its backends, a font, the PNG
  # writer, and Mesa's software OpenGL for machines (and CI) without a GPU or a display.
  libsdl2-dev libepoxy-dev libimgui-dev libfreetype-dev libstb-dev fonts-dejavu-core
  libgl1 libegl1 libgl1-mesa-dri libegl-mesa0 libglx-mesa0 libx11-dev
  # A display of its own for the test of a window with no OpenGL driver.
  xvfb
  # The Debian package: CPack's dependency search, and the desktop entry's check.
  dpkg-dev file desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
