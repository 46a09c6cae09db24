#!/usr/bin/env bash
# Builds the program and runs its main job: the SINTEGRA file of the demo company.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
echo
echo "Compilado em build/bin. A geração a partir do banco de demonstração chega com a"
echo "camada de banco de dados e o programa de linha de comando (ainda em construção)."
