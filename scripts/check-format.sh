#!/usr/bin/env bash
# Fails when a C++ file changed since the base (HEIST_FORMAT_BASE, else where
# this branch left main, else, on main, the commit before) is not as
# clang-format leaves it.
# `scripts/check-format.sh --all` checks the whole tree; `--fix` formats in place.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=check
scope=changed
for a in "$@"; do
  case "$a" in
    --all) scope=all ;;
    --fix) mode=fix ;;
    *) echo "usage: $0 [--all] [--fix]" >&2; exit 2 ;;
  esac
done

files=()
if [ "$scope" = all ]; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  base="${HEIST_FORMAT_BASE:-}"
  if [ -z "$base" ]; then
    base=$(git merge-base HEAD main 2>/dev/null || git merge-base HEAD origin/main 2>/dev/null ||
           git rev-parse --verify -q HEAD~1 || true)
    # On main itself: the last commit's files.
    if [ -n "$base" ] && [ "$base" = "$(git rev-parse HEAD)" ]; then
      base=$(git rev-parse --verify -q HEAD~1 || true)
    fi
  fi
  if [ -z "$base" ]; then
    mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
  else
    mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$base" -- '*.cpp' '*.h')
  fi
fi
[ ${#files[@]} -eq 0 ] && { echo "format: no C++ files to check"; exit 0; }
if [ "$mode" = fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/heist-format.$$; then
  grep -o '^[^:]*:[0-9]*:[0-9]*: error' /tmp/heist-format.$$ | cut -d: -f1 | sort -u | sed 's/^/format: not formatted: /' >&2
  rm -f /tmp/heist-format.$$
  echo "format: run scripts/check-format.sh --fix (clang-format -i on those files)" >&2
  exit 1
fi
rm -f /tmp/heist-format.$$
echo "format: ${#files[@]} files as clang-format leaves them"
