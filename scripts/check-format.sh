#!/usr/bin/env bash
# Fails, naming each line, when a C++ source of ours is not as the committed .clang-format
# writes it. `clang-format-14 -i FILE` puts a file right.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(find app bench engine fuzz games hub progress scripts shell tests tools \
  -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
clang-format-14 --dry-run --Werror "${files[@]}"
echo "clang-format: ${#files[@]} files as .clang-format writes them"
