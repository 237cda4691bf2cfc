#!/usr/bin/env bash
# Runs a command on a D-Bus session and an accessibility bus of its own, so that desktop tests
# can run side by side: the accessibility bus's socket lives in XDG_RUNTIME_DIR.
set -euo pipefail
runtime="$(mktemp -d)"
chmod 700 "$runtime"
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR="$runtime" TARVOSK_PRIVATE_SESSION=1 dbus-run-session -- "$@"
