#!/usr/bin/env bash
# Builds everything (the tests too) with GCC's address and undefined-behaviour
# sanitizers into ./build-asan and runs every test there. A finding of either stops the
# program that made it with a report on standard error, so the test that ran it fails.
# JOBS=<n> sets how many compilers and tests run at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
# halt_on_error: the first finding ends the program, never a report lost in a passing
# test's output. detect_leaks stays on: a leak is a finding like any other (the few that
# Qt's own libraries leave behind are listed, each with its reason, in
# tools/sanitizer-leaks.supp). The build runs programs of its own (the user guide's
# maker), under the same rules.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizer-leaks.supp:print_suppressions=0"
# The leak check's tracer crashes at a program's end reading the memory that Qt's
# regular-expression compiler makes executable (seen with tst_recipepage, after all its
# cases passed). The tests run with that compiler off: the same patterns match the same
# text through PCRE2's interpreter, and the leak check stays on.
export QT_ENABLE_REGEXP_JIT=0
cmake -S . -B build-asan -G Ninja -DCARDOVELLE_SANITIZE=ON
cmake --build build-asan -j "$jobs"
status=0
ctest --test-dir build-asan --output-on-failure -j "$jobs" || status=$?
# What the run passed over, and why it is no fault of the program's.
cat <<'NOTE'

Passed over in this run, each not the program's own:
- Leaks inside Qt after a failure thrown from a widget's event handler (tst_crashreport
  throws one on purpose): Qt's widgets are built without exception cleanups, so the
  locals of QApplication::notify are never destroyed (274 bytes a failure). The entries
  and their reasons are in tools/sanitizer-leaks.supp.
- The cases that read a line that never ends up to the longest line a book holds
  (64 MB): tst_bookrobustness's two files and its stream, and the book named four ways
  in tst_namedfilesinprogram. The sanitizer's realloc copies every block QTextStream
  grows for the line, so the read takes minutes here (a second in the normal build,
  which runs them); the tests skip them in this build and say so.
- Qt's compiled regular expressions (QT_ENABLE_REGEXP_JIT=0): the leak check's tracer
  crashes at the end of a program that used them; the interpreter matches alike.
NOTE
exit "$status"
