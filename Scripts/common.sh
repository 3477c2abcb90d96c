# Shared by ./run and ./test. Sourcing it sets $root to the project's folder.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

build_packages=(g++ cmake ninja-build ccache libsdl2-dev libstb-dev fonts-dejavu-core
                libgtest-dev libgmock-dev libbenchmark-dev)

# Names those of the given Debian packages that are missing, and installs them.
require_packages()
{
    local package missing=() sudo=()
    for package in "$@"; do
        if ! dpkg-query -W -f '${Status}\n' "$package" 2>/dev/null | grep -q 'ok installed'; then
            missing+=("$package")
        fi
    done
    if ((${#missing[@]} == 0)); then
        return
    fi

    echo "Installing missing packages: ${missing[*]}"
    if ((EUID != 0)); then
        sudo=(sudo)
    fi
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build <preset> [<target>...]
build()
{
    local preset=$1
    shift
    (cd "$root" && cmake --preset "$preset" --log-level=WARNING >/dev/null \
        && cmake --build --preset "$preset" ${1:+--target "$@"})
}
