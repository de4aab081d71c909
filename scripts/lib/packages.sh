# Sourced by scripts/run, scripts/test and scripts/package: installs the
# Debian packages a step needs when they are missing.

# The packages that building and running the program need.
# shellcheck disable=SC2034  # used by the scripts that source this file
RUN_PACKAGES=(
    cmake g++ make pkg-config
    qt6-base-dev qt6-multimedia-dev libsndfile1-dev libxcb1-dev
    qt6-qpa-plugins qt6-translations-l10n fonts-dejavu-core
)

# missing_packages PACKAGE...: prints those of the packages that are not
# installed, one per line.
missing_packages() {
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q "install ok installed" ||
            echo "$package"
    done
}

# ensure_packages WHO NOTE PACKAGE...: installs the missing packages with
# apt-get, through sudo when not root, saying first what it installs and
# NOTE (what they are for, how long it takes). Without root and sudo, or
# without dpkg and apt-get (not a Debian system), says what to install and
# returns 1.
ensure_packages() {
    local who=$1 note=$2
    shift 2
    if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
        echo "$who: this is not a Debian system (no dpkg or apt-get); install the equivalents of: $*" >&2
        return 1
    fi
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [ ${#missing[@]} -gt 0 ] || return 0
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "$who: these packages are missing and there is no sudo to install them:" >&2
            echo "    ${missing[*]}" >&2
            echo "$who: install them as root (su -c 'apt-get install ${missing[*]}') and run again" >&2
            return 1
        fi
        as_root=(sudo)
    fi
    echo "$who: installing ${missing[*]}"
    echo "$who: $note"
    [ ${#as_root[@]} -eq 0 ] || echo "$who: sudo may ask for your password"
    "${as_root[@]}" apt-get update -qq &&
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
            "${missing[@]}" || {
        echo "$who: apt-get could not install: ${missing[*]}" >&2
        return 1
    }
    # apt-get may end well and still leave a package out (a held package).
    mapfile -t missing < <(missing_packages "${missing[@]}")
    if [ ${#missing[@]} -gt 0 ]; then
        echo "$who: still missing after apt-get: ${missing[*]}" >&2
        return 1
    fi
}
