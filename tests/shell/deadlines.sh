# Deadlines for every wait of the shell tests: each gives up after its own
# time and says what it was waiting for. Sourced, not run; the caller sets
# `test_name` for the messages.

# wait_until SECONDS WHAT COMMAND...: runs COMMAND every 0.1 s until it
# succeeds.
wait_until() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "${test_name:-test}: gave up after $seconds s waiting for $what" >&2
      return 1
    fi
    sleep 0.1
  done
}

# within SECONDS WHAT COMMAND...: runs COMMAND, killed after SECONDS.
within() {
  local seconds=$1 what=$2 status=0
  shift 2
  timeout --kill-after=5 "$seconds" "$@" || status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "${test_name:-test}: gave up after $seconds s waiting for $what" >&2
  fi
  return "$status"
}

# A child has ended once it is gone or a zombie.
process_ended() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  stat=${stat##*) }
  [ "${stat%% *}" = Z ]
}

# wait_for_exit SECONDS WHAT PID: waits for the child PID to end and
# returns its exit status.
wait_for_exit() {
  wait_until "$1" "$2" process_ended "$3" || return 124
  local status=0
  wait "$3" || status=$?
  return "$status"
}

# start_xvfb DIR: a display of our own, ready to use; sets DISPLAY and
# xvfb_pid. Xvfb writes its display number to a pipe once it is ready. When
# servers start side by side (parallel tests, or a chroot, whose /tmp lock
# files are its own while the X sockets are shared), one may announce a
# number it then cannot serve: that one is stopped and another started.
start_xvfb() {
  local dir=$1 try
  for try in 1 2 3 4 5; do
    rm -f "$dir/display"
    exec {display_fd}> >(cat >"$dir/display")
    Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec {display_fd}>&-
    wait_until 20 "Xvfb to announce its display" test -s "$dir/display" || { cat "$dir/xvfb.log" >&2; return 1; }
    sleep 0.3
    if ! process_ended "$xvfb_pid" && ! grep -qiE "already running|failed" "$dir/xvfb.log"; then
      DISPLAY=:$(head -n1 "$dir/display")
      export DISPLAY
      return 0
    fi
    echo "${test_name:-test}: Xvfb could not serve its display (try $try): $(tr '\n' ' ' <"$dir/xvfb.log")" >&2
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  done
  return 1
}
