#!/usr/bin/env bash
# Installs what the build needs, builds, and starts the game in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/install-deps.sh
./tools/build.sh
exec ./build/app/kitline
