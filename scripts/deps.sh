#!/usr/bin/env bash
# Installs the Debian packages the build needs, quietly when all are there,
# and the locale the tests need. Sourced by ./play, ./test and .ci/run.
HEIST_PACKAGES=(
  cmake ninja-build pkg-config g++
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
  libepoxy-dev libegl-dev libgl-dev libegl-mesa0 libgl1-mesa-dri
  libsqlite3-dev libcurl4-openssl-dev ca-certificates libssl-dev
  libglm-dev libfmt-dev libspdlog-dev nlohmann-json3-dev
  libbox2d-dev libbullet-dev duktape-dev libpolyclipping-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  locales python3
)
# Only CI needs these: the format check of changed files, and the
# reliability suite (its fuzzers on clang-14 and libFuzzer, sqlite3 for the
# integrity check after each kill).
HEIST_CI_PACKAGES=(clang-format git clang-14 libclang-rt-14-dev libfuzzer-14-dev sqlite3)
# The text tests run the process under a comma-decimal locale.
HEIST_COMMA_LOCALE=de_DE.UTF-8

# The command prefix for root work ("" as root, "sudo"); fails without either.
heist_root() {
  if [ "$(id -u)" -eq 0 ]; then echo ""; return 0; fi
  command -v sudo >/dev/null 2>&1 && { echo "sudo"; return 0; }
  return 1
}

heist_install_packages() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo
  if ! sudo=$(heist_root); then
    echo "heist: missing packages (${missing[*]}); install them as root" >&2
    return 1
  fi
  echo "heist: installing ${missing[*]}"
  $sudo apt-get update -qq || return 1
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null || return 1
}

heist_install_deps() {
  heist_install_packages "${HEIST_PACKAGES[@]}"
}

heist_install_ci_deps() {
  heist_install_packages "${HEIST_CI_PACKAGES[@]}"
}

# Generates the comma-decimal locale when it is missing. Without root that is
# a warning (its tests skip), except in CI, where they would fail.
heist_generate_locale() {
  locale -a 2>/dev/null | grep -qix "${HEIST_COMMA_LOCALE/UTF-8/utf8}" && return 0
  local sudo
  if ! sudo=$(heist_root); then
    echo "heist: the locale $HEIST_COMMA_LOCALE is missing; generate it as root (localedef)" >&2
    [ "${CI:-}" = "true" ] && return 1
    return 0
  fi
  echo "heist: generating the locale $HEIST_COMMA_LOCALE"
  $sudo localedef -i "${HEIST_COMMA_LOCALE%%.*}" -f UTF-8 "$HEIST_COMMA_LOCALE" || return 1
}
