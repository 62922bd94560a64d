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
# xvfb_pid. The display number is drawn at random from a wide range rather
# than taken as the lowest free one: a server in a chroot keeps its lock
# files in its own /tmp while the X sockets are shared, so two of them could
# agree on the lowest number. A number that is taken (the server exits at
# once) is replaced by another; the server is taken as ready only once the
# lock file of its number names it. -noreset: by default the server resets when
# its last client leaves (the readiness probe, or a program the test
# closed), and a program starting just then cannot connect.
start_xvfb() {
  local dir=$1 try number
  for try in 1 2 3 4 5 6 7 8; do
    number=$((100 + (RANDOM * 32768 + RANDOM) % 9000))
    Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset >"$dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    # Ready once the server answering on the number is this one: the lock
    # file names its process. Until this server has given up on a number
    # another holds, that other one would answer too.
    server_ready() {
      process_ended "$xvfb_pid" ||
        { [ "$(tr -dc 0-9 2>/dev/null <"/tmp/.X$number-lock")" = "$xvfb_pid" ] &&
          xdpyinfo -display ":$number" >/dev/null 2>&1; }
    }
    wait_until 20 "Xvfb to serve display :$number" server_ready || { cat "$dir/xvfb.log" >&2; return 1; }
    if ! process_ended "$xvfb_pid"; then
      DISPLAY=:$number
      export DISPLAY
      return 0
    fi
    wait "$xvfb_pid" 2>/dev/null || true
  done
  echo "${test_name:-test}: no free display for Xvfb: $(tr '\n' ' ' <"$dir/xvfb.log")" >&2
  return 1
}

# start_openbox DIR: openbox on $DISPLAY, its log (with its reasons for
# each focus it gives or refuses) in DIR; sets wm_pid. Ready once its
# start-up command has run, which openbox does once it has taken on the
# windows already there and is running: a window it takes on while it is
# still starting is not given the focus. (It names itself on the root
# window, _NET_SUPPORTING_WM_CHECK, long before that.)
start_openbox() {
  local dir=$1
  openbox --sm-disable --debug --startup "xprop -root -f _FORMULAS_WM_STARTED 8s -set _FORMULAS_WM_STARTED yes" \
    >"$dir/openbox.log" 2>&1 &
  wm_pid=$!
  openbox_started() { xprop -root _FORMULAS_WM_STARTED 2>/dev/null | grep -q '"yes"'; }
  wait_until 20 "openbox to start on the display" openbox_started || { cat "$dir/openbox.log" >&2; return 1; }
}
