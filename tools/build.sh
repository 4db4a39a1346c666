#!/usr/bin/env bash
# Configures and builds into ./build with Ninja: the targets named (e.g. cardovelle),
# else everything, the tests included.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja
if [ $# -gt 0 ]; then
  cmake --build build --target "$@"
else
  cmake --build build
fi
