#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the game and the tests need.
# The list lives in tools/deps.txt so that there is one place to change it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "install-deps: run this as root, or install sudo, to install the packages of $here/deps.txt" >&2
        exit 1
    fi
    sudo="sudo"
fi
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends $(grep -v '^#' "$here/deps.txt" | tr '\n' ' ')
