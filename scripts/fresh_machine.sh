#!/usr/bin/env bash
# The README's two commands on a truly fresh Debian 12: a minimal chroot
# (debootstrap --variant=minbase, from the archive apt uses here) with a clean
# clone of the project's HEAD copied in, run twice, each in a chroot of its own:
#   1. as root, with an empty environment (no locale, no terminal): ./test.sh,
#      the browser edition's tests in chromium and firefox-esr included, then
#      ./run.sh --web until it serves the edition on 127.0.0.1;
#   2. as a user with sudo and LANG=C.UTF-8: ./test.sh --no-web (run 1 has
#      built and tested the edition), then ./run.sh on an Xvfb display until
#      the window maps, and Alt+C closes it with status 0;
#   3. the .deb built by ./test.sh here: apt-get install, both programs run
#      from it, then purged with what it pulled in, leaving nothing behind.
# Run by ./test.sh --fresh-machine, as root. The debootstrapped system is
# cached as a tarball in build/fresh-machine/; everything else is made anew and
# removed afterwards. Mounts are undone on every exit, failures included.
set -euo pipefail
source "$(dirname "$0")/common.sh"

work=$FORMULAS_ROOT/build/fresh-machine
tarball=$work/bookworm-minbase.tar
apt_cache=$work/apt-archives  # downloaded .debs, shared by the runs
path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
[ "$(id -u)" -eq 0 ] || { echo "fresh machine: needs root (debootstrap, chroot, mount)" >&2; exit 1; }
mkdir -p "$work" "$apt_cache"

say() { echo "fresh machine: $*"; }
fail() { echo "fresh machine: $*" >&2; exit 1; }

# The Debian archive apt itself uses for bookworm's main component.
archive() {
  apt-get indextargets --format '$(SITE)' 'Codename: bookworm' 'Component: main' | head -n1
}

# timed WHAT COMMAND...: runs COMMAND, says how long it took, and returns
# its status.
timed() {
  local what=$1 start=$SECONDS status=0
  shift
  "$@" || status=$?
  say "$what took $((SECONDS - start)) s"
  return "$status"
}

make_tarball() {
  [ -s "$tarball" ] && return 0
  local mirror base=$work/debootstrap
  mirror=$(archive)
  [ -n "$mirror" ] || fail "apt knows no archive for bookworm main"
  rm -rf "$base"
  debootstrap --variant=minbase bookworm "$base" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -n 20 "$work/debootstrap.log"; fail "debootstrap failed"; }
  # The same archives as here, updates and security included.
  apt-get indextargets --format 'deb $(SITE) $(CODENAME) main' 'Component: main' 'Identifier: Packages' |
    sort -u >"$base/etc/apt/sources.list"
  tar -C "$base" -cf "$tarball.part" .
  mv "$tarball.part" "$tarball"
  rm -rf "$base"
}

# Mount points in the order they are made; undone in reverse.
mounted=()
roots=()

mount_into() {  # mount_into then the mount(8) arguments, target last
  mount "$@"
  mounted+=("${!#}")
}

# Ends whatever still runs inside ROOT, so its mounts can go.
kill_inside() {
  local root=$1 pid
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && kill -9 "$pid" 2>/dev/null || true
  done
}

# Ends what runs inside the roots, undoes their mounts and deletes them;
# fails when a mount would not go (the root is then left in place).
release() {
  local status=0 i root
  for root in "${roots[@]}"; do kill_inside "$root"; done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[$i]}" 2>/dev/null || umount -l "${mounted[$i]}" 2>/dev/null || true
  done
  mounted=()
  for root in "${roots[@]}"; do
    # Never delete through a mount that is still there.
    if grep -q " $root/" /proc/mounts; then
      echo "fresh machine: $root still has mounts; left in place" >&2
      status=1
    else
      rm -rf "$root"
    fi
  done
  roots=()
  return "$status"
}
trap 'status=$?; release || status=1; exit "$status"' EXIT

# new_root NAME: sets `root` to a newly unpacked minimal system with its
# mounts. Not in a subshell, so that cleanup knows the mounts.
root=
new_root() {
  root=$work/$1
  rm -rf "$root"
  mkdir -p "$root"
  roots+=("$root")
  tar -C "$root" -xf "$tarball"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  # This machine's TLS trust as well, for node (npm ci of the browser tests'
  # lock file): a proxy between here and the npm registry may present a CA
  # that only this machine's bundle holds.
  if [ -f /etc/ssl/certs/ca-certificates.crt ]; then
    mkdir -p "$root/etc/ssl"
    cp /etc/ssl/certs/ca-certificates.crt "$root/etc/ssl/host-ca-certificates.crt"
  fi
  mount_into -t proc proc "$root/proc"
  mount_into -t sysfs sysfs "$root/sys"
  mount_into --bind /dev "$root/dev"
  mount_into --bind /dev/pts "$root/dev/pts"
  mount_into -t tmpfs tmpfs "$root/dev/shm"
  mount_into --bind "$apt_cache" "$root/var/cache/apt/archives"
}

clone_into() {  # clone_into ROOT DIR OWNER
  local root=$1 dir=$2 owner=$3
  git clone -q "$FORMULAS_ROOT" "$root$dir"
  chroot "$root" chown -R "$owner" "$dir"
}

# inside ROOT USER COMMAND: runs COMMAND in ROOT as USER with the
# environment given after it, no terminal and nothing else inherited.
inside() {
  local root=$1 user=$2 trust=()
  shift 2
  [ -f "$root/etc/ssl/host-ca-certificates.crt" ] && trust=(NODE_EXTRA_CA_CERTS=/etc/ssl/host-ca-certificates.crt)
  chroot --userspec="$user:$user" "$root" /usr/bin/env -i PATH="$path" "${trust[@]}" "$@" </dev/null
}

# test_sh RUN LOG WHO USER DIR ENV... [--no-web]: ./test.sh in DIR inside
# the root, as USER with the environment ENV; on failure the end of its log.
test_sh() {
  local run=$1 log=$2 who=$3 user=$4 dir=$5 options=
  shift 5
  if [ "${!#}" = --no-web ]; then
    options=--no-web
    set -- "${@:1:$(($# - 1))}"
  fi
  if ! timed "$run ./test.sh $options" inside "$root" "$user" "$@" /bin/bash -c "cd $dir && ./test.sh $options" >"$log" 2>&1; then
    tail -n 60 "$log"
    fail "./test.sh failed $who (log: $log)"
  fi
  tail -n 3 "$log"
}

run_as_root() {
  new_root root-run
  clone_into "$root" /root/formulas root
  say "run 1: as root, no locale set"
  test_sh "run 1" "$work/root-run.log" "as root with no locale" root /root/formulas HOME=/root
  timed "run 1 ./run.sh --web until it serves" inside "$root" root HOME=/root /bin/bash \
    /root/formulas/scripts/web_serves.sh /root/formulas >"$work/run-web.log" 2>&1 ||
    { cat "$work/run-web.log"; fail "./run.sh --web did not serve the edition"; }
  cat "$work/run-web.log"
  release
}

run_as_user() {
  new_root user-run
  # The machine a user has: sudo, and an account allowed to use it.
  chroot "$root" /usr/bin/env -i PATH="$path" /bin/sh -c \
    'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends sudo' \
    >"$work/user-setup.log" 2>&1 || { tail -n 20 "$work/user-setup.log"; fail "cannot install sudo"; }
  chroot "$root" useradd --create-home --shell /bin/bash tester
  echo 'tester ALL=(ALL) NOPASSWD: ALL' >"$root/etc/sudoers.d/tester"
  chmod 0440 "$root/etc/sudoers.d/tester"
  clone_into "$root" /home/tester/formulas tester
  local env=(HOME=/home/tester USER=tester LOGNAME=tester LANG=C.UTF-8)
  say "run 2: as user tester with sudo, LANG=C.UTF-8"
  test_sh "run 2" "$work/user-run.log" "as a user with sudo" tester /home/tester/formulas "${env[@]}" --no-web
  timed "run 2 ./run.sh until the window maps" inside "$root" tester "${env[@]}" /bin/bash \
    /home/tester/formulas/scripts/window_maps.sh /home/tester/formulas >"$work/run-sh.log" 2>&1 ||
    { cat "$work/run-sh.log"; fail "./run.sh did not open the window"; }
  cat "$work/run-sh.log"
  release
}

# The .deb that ./test.sh built here, in a third fresh system: installed
# with apt-get, both programs run from it, then purged with what it pulled
# in, leaving no file behind.
run_package() {
  local deb
  deb=$(ls "$FORMULAS_ROOT"/build/tests/install/work/deb/formulas_*.deb 2>/dev/null | head -n1)
  [ -n "$deb" ] || fail "no .deb from ./test.sh in build/tests/install/work/deb"
  new_root package-run
  # The .deb, and the window check with the helpers it sources.
  mkdir -p "$root/root/package/tests/shell"
  cp "$deb" "$FORMULAS_ROOT/scripts/window_maps.sh" "$root/root/package/"
  cp "$FORMULAS_ROOT/tests/shell/deadlines.sh" "$root/root/package/tests/shell/"
  say "run 3: the package, installed with apt-get and purged"
  if ! timed "run 3" inside "$root" root HOME=/root /bin/bash -c '
      set -euo pipefail
      export DEBIAN_FRONTEND=noninteractive
      apt-get update -qq
      apt-get install -y -qq --no-install-recommends xvfb xdotool x11-utils >/dev/null  # to see the window
      files() { find /usr /etc /opt /var/lib -xdev \( -path /var/lib/apt -o -path /var/lib/dpkg \) -prune -o -print | sort; }
      files >/root/before
      apt-get install -y -qq --no-install-recommends /root/package/formulas_*.deb >/dev/null
      [ "$(formulas-cli 7 3 2)" = 19 ] || { echo "formulas-cli from the package does not answer"; exit 1; }
      [ "$(formulas-cli --version)" = "formulas-cli 1.0.0" ]
      bash /root/package/window_maps.sh /root/package formulas
      apt-get purge -y -qq formulas >/dev/null
      apt-get autoremove --purge -y -qq >/dev/null
      files >/root/after
      if ! diff /root/before /root/after >/root/left; then echo "left behind or changed:"; head -n 40 /root/left; exit 1; fi
      echo "installed, both programs ran, purged: nothing left behind"' >"$work/package-run.log" 2>&1; then
    cat "$work/package-run.log"
    fail "the package did not install, run and purge cleanly (log: $work/package-run.log)"
  fi
  cat "$work/package-run.log"
  release
}

timed "the minimal Debian 12 tarball" make_tarball
# FORMULAS_FRESH_MACHINE_RUNS picks runs while working on one of them.
for run in ${FORMULAS_FRESH_MACHINE_RUNS:-1 2 3}; do
  case $run in
    1) timed "run 1 in all" run_as_root ;;
    2) timed "run 2 in all" run_as_user ;;
    3) timed "run 3 in all" run_package ;;
    *) fail "no run $run" ;;
  esac
done
