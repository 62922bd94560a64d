# The desktop a screen reader runs in, for the AT-SPI and Orca tests: a
# private session bus (the AT-SPI bus is started on it on demand), Xvfb and
# openbox, and a home, runtime and configuration directory of the test's own.
# Sourced, after deadlines.sh, by a script that has re-run itself inside
# dbus-run-session (start_a11y_session does that); the caller sets test_name.

# in_a11y_session OUT_DIR "$0" "$@": run first; re-runs the calling script
# inside a session bus of its own, within a deadline, and exits with its
# status. Inside the session it returns.
in_a11y_session() {
  local out=$1
  shift
  if [ -z "${FORMULAS_A11Y_SESSION:-}" ]; then
    mkdir -p "$out"
    export FORMULAS_A11Y_SESSION=1
    # The home and runtime directories are the test's own before the bus
    # starts: the session bus and the accessibility bus it starts keep their
    # sockets there, so two suites at once never meet.
    own_a11y_directories "$out"
    # No screen reader of the caller's, and no session bus of the caller's.
    unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
    local status=0
    within 380 "the session bus of the $test_name test" dbus-run-session -- bash "$@" || status=$?
    exit "$status"
  fi
}

# own_a11y_directories OUT_DIR: a home, runtime, configuration and data
# directory of the test's own, made anew and exported.
own_a11y_directories() {
  local out=$1
  export HOME=$out/home XDG_RUNTIME_DIR=$out/runtime XDG_CONFIG_HOME=$out/config XDG_DATA_HOME=$out/data \
    XDG_CACHE_HOME=$out/cache
  rm -rf "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
  mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
}

# start_a11y_desktop OUT_DIR: the display, the window manager and the
# environment a Qt program needs to speak AT-SPI; sets xvfb_pid, wm_pid.
# The directories are those in_a11y_session made before the bus started.
start_a11y_desktop() {
  local out=$1
  # The speech server is not started on demand: there is no sound here, and
  # a server that cannot open a device blocks its client.
  mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
  echo "DisableAutoSpawn" >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
  export LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY LANGUAGE
  start_xvfb "$out"
  start_openbox "$out"
}
