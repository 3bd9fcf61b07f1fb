#!/usr/bin/env bash
# Installs what is missing, builds the program and its set-up tool (the tests
# and benchmarks are left to test.sh), makes its folder and the data
# folder ready (adding only what is missing) and starts it.
#   XESTION_DATA: the data folder when ruta.ini is missing (default ~/XestionDatos)
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
install_missing_packages
build_project build xestion xestion-setup
./build/src/xestion-setup "${XESTION_DATA:-$HOME/XestionDatos}"
exec ./build/src/xestion
