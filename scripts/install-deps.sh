#!/usr/bin/env bash
# Installs the build, test and benchmark dependencies from Debian's archive.
#   scripts/install-deps.sh           what `make build`, `make test` and `make run` need
#   scripts/install-deps.sh --checks  additionally the compiler and runtimes of the sanitizer and
#                                     fuzzing builds (`make sanitize`, `make fuzz`, `make tsan`)
# Idempotent: packages already present are skipped, so repeated runs cost one dpkg query.
#
# It never removes or downgrades a package. JUCE's package pulls in its own dependencies, some with
# alternatives (any libcurl development package, for one); apt picks among them, so whatever
# flavour is already installed stays. If apt would still remove something, nothing is installed
# and the script says which packages are in the way.
set -euo pipefail

# The plug-in is built without JUCE's web browser and curl support (JUCE_WEB_BROWSER=0,
# JUCE_USE_CURL=0, no JACK), so GTK, WebKit, curl and JACK headers are not named here.
packages=(
  build-essential cmake ninja-build pkg-config ccache
  juce-modules-source
  libasound2-dev libfreetype-dev libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  # The LV2 bundle test validates the generated metadata: lv2_validate runs sord_validate.
  lv2-dev sordi
)

if [ "${1:-}" = "--checks" ]; then
  # Clang with its sanitizer and libFuzzer runtimes.
  packages+=(clang libclang-rt-dev)
elif [ $# -gt 0 ]; then
  echo "usage: scripts/install-deps.sh [--checks]" >&2
  exit 2
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq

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
