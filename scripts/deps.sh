#!/usr/bin/env bash
# Installs the Debian packages the build needs, quietly when all are there.
# Sourced by ./play, ./test and .ci/run.
HEIST_PACKAGES=(
  cmake ninja-build pkg-config g++
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
  libepoxy-dev libegl-dev libgl-dev libegl-mesa0 libgl1-mesa-dri
  libsqlite3-dev libcurl4-openssl-dev ca-certificates
  libglm-dev libfmt-dev libspdlog-dev nlohmann-json3-dev
  libbox2d-dev libbullet-dev duktape-dev libpolyclipping-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
)

heist_install_deps() {
  local missing=()
  local p
  for p in "${HEIST_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "heist: missing packages (${missing[*]}); install them as root" >&2
      return 1
    fi
  fi
  echo "heist: installing ${missing[*]}"
  $sudo apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null || return 1
}
