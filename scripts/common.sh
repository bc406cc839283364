# Shared by the scripts in this folder, which source it. Moves to the top of the tree.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

native_packages=(cmake ninja-build g++ doctest-dev libbenchmark-dev)
win32_packages=(cmake ninja-build doctest-dev g++-mingw-w64-i686-win32
  wine wine32:i386 wine64 qemu-user xvfb xauth)

# Installs those of the Debian packages given that are missing.
need() {
  local package missing=() root=()
  for package in "$@"; do
    dpkg-query -W -f '${Status}\n' "$package" 2>/dev/null | grep -q 'ok installed' ||
      missing+=("$package")
  done
  ((${#missing[@]} > 0)) || return 0

  echo "Installing ${missing[*]}"
  ((EUID == 0)) || root=(sudo)
  [[ ${missing[*]} != *:i386* ]] || "${root[@]}" dpkg --add-architecture i386
  "${root[@]}" apt-get update -qq
  "${root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -qq --no-install-recommends "${missing[@]}"
}

configure() {
  cmake --preset "$1" >/dev/null
}

# Builds a preset: the targets that follow its name, or all of them.
build() {
  local preset=$1
  shift
  configure "$preset"
  cmake --build --preset "$preset" --target "${@:-all}"
}

# Lists the C++ files of the project.
sources() {
  find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort
}
