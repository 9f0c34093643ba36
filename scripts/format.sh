#!/bin/sh
# Checks that every C++ source is in the project's format (.clang-format);
# with --fix, formats them instead.
set -eu
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--fix" ]; then
    git ls-files '*.cpp' '*.h' | xargs clang-format -i
else
    git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
fi
