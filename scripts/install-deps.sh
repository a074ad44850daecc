#!/usr/bin/env bash
# Installs the build, test and benchmark dependencies from Debian's archive and puts JUCE where the
# build finds it.
#   scripts/install-deps.sh [BUILD_FOLDER]           what `make build`, `make test` and `make run` need
#   scripts/install-deps.sh --checks [BUILD_FOLDER]  additionally the compiler and runtimes of the
#                                                    sanitizer and fuzzing builds (`make sanitize`,
#                                                    `make fuzz`, `make tsan`) and a JACK server for
#                                                    the standalone's JACK test
# BUILD_FOLDER (default: build) is the CMake build folder that receives JUCE when Debian's
# juce-modules-source is not installed; see "JUCE" below.
# Idempotent: packages already present are skipped, so repeated runs cost one dpkg query.
#
# It never removes or downgrades a package. Where the build is content with either of two packages
# (written "first|second"), one already installed counts and otherwise the first is installed. If
# apt would still remove something, nothing is installed and the script says which packages are in
# the way.
set -euo pipefail

# JUCE 7.0.5 comes from Debian's juce-modules-source. Its Depends name the GTK 3, WebKit (which
# brings GStreamer) and curl development packages, several hundred packages, for JUCE features this build
# turns off (JUCE_WEB_BROWSER=0, JUCE_USE_CURL=0). The package holds only files (module sources,
# CMake helpers and the juceaide build tool), so the build takes them from the package itself
# without installing it, and this list names the development packages the build really uses:
# ALSA, FreeType and the X11 headers for JUCE's audio and GUI modules, and libpng, libjpeg and zlib,
# which Debian's JUCE links from the system instead of bundling them (juceaide runs against
# FreeType, libpng, libjpeg and zlib as well). JACK is only headers: the standalone opens the JACK
# library at run time when the machine has one.
packages=(
  build-essential cmake ninja-build pkg-config ccache
  libasound2-dev libfreetype-dev libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev
  libpng-dev libjpeg-dev zlib1g-dev
  "libjack-jackd2-dev|libjack-dev"
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  # The LV2 bundle tests validate the generated metadata (lv2_validate runs sord_validate) and read
  # it the way LV2 hosts do, through lilv (lv2info).
  lv2-dev sordi lilv-utils
)
juce_packages=(juce-modules-source juce-modules-source-data)

build_folder=build
if [ "${1:-}" = "--checks" ]; then
  # Clang with its sanitizer and libFuzzer runtimes; JACK's server, run with its dummy driver by the
  # standalone's JACK test (which is skipped where jackd is missing).
  packages+=(clang libclang-rt-dev jackd2)
  shift
fi
if [ $# -gt 1 ] || [[ "${1:-}" == -* ]]; then
  echo "usage: scripts/install-deps.sh [--checks] [BUILD_FOLDER]" >&2
  exit 2
fi
build_folder=${1:-$build_folder}

is_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

missing=()
for entry in "${packages[@]}"; do
  found=
  IFS='|' read -r -a choices <<< "$entry"
  for p in "${choices[@]}"; do
    if is_installed "$p"; then
      found=yes
      break
    fi
  done
  [ -n "$found" ] || missing+=("${choices[0]}")
done

# JUCE: an installed juce-modules-source serves as it is; otherwise its files are unpacked into
# BUILD_FOLDER/juce-package, where CMake looks next (cmake/unpacked-juce/JUCEConfig.cmake).
juce_folder="$build_folder/juce-package"
unpack_juce=
if ! is_installed juce-modules-source && [ ! -e "$juce_folder/.unpacked" ]; then
  unpack_juce=yes
fi

if [ ${#missing[@]} -eq 0 ] && [ -z "$unpack_juce" ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "install-deps: need root or sudo to install: ${missing[*]} ${unpack_juce:+${juce_packages[*]}}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq

if [ ${#missing[@]} -gt 0 ]; then
  # Ask apt what it would do before it does anything.
  plan=$(apt-get -s install --no-install-recommends "${missing[@]}")
  removals=$(printf '%s\n' "$plan" | awk '$1 == "Remv" { print $2 }')
  if [ -n "$removals" ]; then
    echo "install-deps: installing ${missing[*]} would make apt remove:" >&2
    printf '  %s\n' $removals >&2
    echo "install-deps: nothing was changed. Install the missing packages by hand in a way that keeps" >&2
    echo "install-deps: the packages above, or remove them yourself if you do not need them." >&2
    exit 1
  fi

  echo "install-deps: installing ${missing[*]}" >&2
  # --no-remove: even if the archive changed since the simulation, apt aborts rather than remove.
  # Without --allow-downgrades, apt refuses any downgrade under -y.
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends --no-remove "${missing[@]}"
fi

if [ -n "$unpack_juce" ]; then
  # Both packages at the version apt would install; the data package's version is pinned to the
  # other's, as its Depends require. apt-get download checks each file against the checksum in the
  # archive's signed index and fails on a mismatch; dpkg-deb then unpacks it without running or
  # registering anything. The tree is built beside its final place and moved there whole, so an
  # interrupted run leaves no half-unpacked JUCE behind.
  version=$(apt-cache show --no-all-versions juce-modules-source | awk '$1 == "Version:" { print $2; exit }')
  if [ -z "$version" ]; then
    echo "install-deps: apt knows no juce-modules-source; is Debian's main archive in apt's sources?" >&2
    exit 1
  fi
  echo "install-deps: unpacking ${juce_packages[*]} $version into $juce_folder" >&2
  mkdir -p "$build_folder"
  scratch=$(mktemp -d "$build_folder/juce-package.XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
  mkdir "$scratch/debs" "$scratch/tree"
  # Run as root, apt fetches as its own unprivileged user, which must be able to write the folder.
  if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then
    chown _apt "$scratch/debs"
  fi
  (cd "$scratch/debs" && apt-get download -qq "${juce_packages[@]/%/=$version}")
  for deb in "$scratch"/debs/*.deb; do
    dpkg-deb -x "$deb" "$scratch/tree"
  done
  echo "$version" > "$scratch/tree/.unpacked"
  rm -rf "$juce_folder"
  mv "$scratch/tree" "$juce_folder"
fi
