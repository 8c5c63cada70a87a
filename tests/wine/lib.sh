# What scripts/test-windows and the checks in tests/wine/checks/ share: wine prefixes
# whose COM ports lead nowhere, the check of that, a display, and the probe that reports
# what the packaged program shows. Sourced (bash), inside tests/wine/sandbox.
#
# scripts/test-windows exports before the checks run:
#   TAMRELO_WINE        wine64      TAMRELO_WINESERVER  its wineserver
#   TAMRELO_BUILD       build-windows/ (absolute)
#   TAMRELO_PACKAGES    build-windows/package/ (the ZIP, the setup.exe)
#   TAMRELO_VERSION     the program's version
#   TAMRELO_WINE_DIR    build-windows/wine/: the prefixes and what the checks leave

# The COM ports a test prefix maps to nothing (HKLM\Software\Wine\Ports): all that a
# test, a search or --port auto could reach by number in a prefix.
tamrelo_mapped_away_ports=(COM1 COM2 COM3 COM4 COM5 COM6 COM7 COM8 COM9)

# How long a program under wine may take to show its window, then to end.
tamrelo_window_limit_seconds=120
# wine's desktop for the windows: room for the main window at its place (609, 267) and
# for the hunt window.
tamrelo_desktop_size=1280x1024

tamrelo_say() { echo "${0##*/}: $*"; }
tamrelo_fail() { echo "${0##*/}: FAILED: $*" >&2; exit 1; }

# wine in PREFIX: tamrelo_wine PREFIX PROGRAM ARGS...
tamrelo_wine() {
  local prefix=$1
  shift
  WINEPREFIX=$prefix "$TAMRELO_WINE" "$@"
}

# What PROGRAM ARGS... writes to standard output in PREFIX, without its line ends' CR.
# Through a file: wine's own processes that a program starts keep the pipe of a command
# substitution open until they end.
tamrelo_wine_output() {  # PREFIX PROGRAM ARGS...
  local out status=0
  out=$(mktemp "${TMPDIR:-/tmp}/wine-output.XXXXXX")
  tamrelo_wine "$@" >"$out" || status=$?
  tr -d '\r' <"$out"
  rm -f "$out"
  return "$status"
}

# Waits until every wine process of PREFIX has ended (the registry is on disk then).
tamrelo_wine_wait() {
  WINEPREFIX=$1 "$TAMRELO_WINESERVER" -w
}

# A new prefix in PREFIX (an old one there is removed), its COM ports mapped away before
# any program of ours runs in it. It is made on the display, so that wine sets its
# desktop up for the windows a program shows there later.
tamrelo_new_prefix() {
  local prefix=$1
  tamrelo_start_display
  rm -rf "$prefix"
  mkdir -p "$(dirname "$prefix")"
  tamrelo_wine "$prefix" wineboot --init >/dev/null 2>&1 ||
    tamrelo_fail "wine could not make a prefix in $prefix"
  tamrelo_map_ports_away "$prefix"
}

# Maps COM1 to COM9 of PREFIX to nothing, then lets wine start anew, since it reads
# the mapping when it starts.
tamrelo_map_ports_away() {
  local prefix=$1 reg port
  reg=$(mktemp "${TMPDIR:-/tmp}/ports.XXXXXX.reg")
  {
    printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Wine\\Ports]\r\n'
    for port in "${tamrelo_mapped_away_ports[@]}"; do printf '"%s"=""\r\n' "$port"; done
  } >"$reg"
  tamrelo_wine "$prefix" reg import "Z:$reg" >/dev/null 2>&1 ||
    tamrelo_fail "could not map the COM ports of $prefix away"
  rm -f "$reg"
  WINEPREFIX=$prefix "$TAMRELO_WINESERVER" -k 2>/dev/null || true
  tamrelo_wine_wait "$prefix"
}

# Checks that no COM port of PREFIX leads to a serial device of the machine: no serial
# device is visible here (tests/wine/sandbox), each of COM1 to COM9 is mapped to
# nothing or to a pseudo-terminal in the prefix's registry, and each COM link wine made
# in the prefix leads to a pseudo-terminal. Says what it found; fails on the first fault.
tamrelo_check_ports() {
  local prefix=$1 device link target port value ports
  for device in /dev/ttyS* /dev/ttyUSB* /dev/ttyACM*; do
    [ ! -e "$device" ] || tamrelo_fail "the serial device $device is visible to wine"
  done
  tamrelo_wine_wait "$prefix"
  [ -f "$prefix/system.reg" ] || tamrelo_fail "$prefix is no wine prefix"
  ports=$(sed -n '/^\[Software\\\\Wine\\\\Ports\]/,/^\[/p' "$prefix/system.reg")
  for port in "${tamrelo_mapped_away_ports[@]}"; do
    value=$(printf '%s\n' "$ports" | sed -n "s/^\"$port\"=\"\(.*\)\"\$/\1/p")
    if ! printf '%s\n' "$ports" | grep -q "^\"$port\"="; then
      tamrelo_fail "$port is not mapped in $prefix (HKLM\\Software\\Wine\\Ports)"
    fi
    case $value in
      "" | /dev/pts/[0-9]*) ;;
      *) tamrelo_fail "$port of $prefix leads to $value" ;;
    esac
  done
  for link in "$prefix"/dosdevices/com*; do
    [ -L "$link" ] || continue
    target=$(readlink "$link")
    case $target in
      /dev/pts/[0-9]*) ;;
      *) tamrelo_fail "${link##*/} of $prefix leads to $target" ;;
    esac
  done
  tamrelo_say "the COM ports of ${prefix##*/} lead nowhere but to pseudo-terminals"
}

# Starts a display (Xvfb) for wine's windows, SIZE (default as wine's desktop,
# tamrelo_desktop_size), and exports DISPLAY; it ends with the sandbox. Xvfb picks a
# free display number itself: another program's display may be running, and X's
# abstract sockets are shared beyond the sandbox.
tamrelo_start_display() {  # [SIZE]
  [ -z "${DISPLAY:-}" ] || return 0
  local size=${1:-$tamrelo_desktop_size} number_file waited
  number_file=$(mktemp "${TMPDIR:-/tmp}/display.XXXXXX")
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  for ((waited = 0; waited < 100; waited++)); do
    [ -s "$number_file" ] && break
    sleep 0.1
  done
  [ -s "$number_file" ] || tamrelo_fail "Xvfb did not start"
  export DISPLAY=":$(tr -dc '0-9' <"$number_file")"
  rm -f "$number_file"
}

# Starts PROGRAM (a Unix path) with ARGS in PREFIX on a desktop of wine's own (a window
# on the display, with the frames wine draws) with the probe loaded, and writes what it
# reported to REPORT: the windows it showed with their texts (tests/wine/probe).
# Nothing is added to the program's DLL path: it loads what its own folder holds. With
# TAMRELO_PROBE_GRAB set to a folder, the windows' pictures go there.
tamrelo_probe() {  # REPORT PREFIX PROGRAM ARGS...
  local report=$1 prefix=$2 program=$3
  shift 3
  rm -f "$report"
  tamrelo_start_display
  (
    for name in $(compgen -e); do
      if [[ $name == WINEQT_* || $name == QT_* ]]; then unset "$name"; fi
    done
    unset WINEPATH
    # wine hands a Windows program each WINEQT_* variable as QT_* (and no QT_* one).
    export WINEQT_PLUGIN_PATH="Z:$TAMRELO_BUILD/probe-plugins" WINEQT_QPA_GENERIC_PLUGINS=tamreloprobe
    export TAMRELO_PROBE_REPORT="Z:$report"
    if [ -n "${TAMRELO_PROBE_GRAB:-}" ]; then
      mkdir -p "$TAMRELO_PROBE_GRAB"
      export TAMRELO_PROBE_GRAB="Z:$TAMRELO_PROBE_GRAB"
    fi
    timeout "$tamrelo_window_limit_seconds" env WINEPREFIX="$prefix" "$TAMRELO_WINE" \
      explorer "/desktop=tamrelo,$tamrelo_desktop_size" "Z:${program//\//\\}" "$@" >/dev/null 2>&1
  ) || tamrelo_fail "$program $* did not end by itself after showing its windows (report: $(cat "$report" 2>/dev/null))"
  tamrelo_wine_wait "$prefix"
  grep -q '^done$' "$report" 2>/dev/null || tamrelo_fail "$program $*: the probe did not finish: $(cat "$report" 2>/dev/null)"
}

# Fails unless the probe's REPORT holds the line LINE (a fixed string).
tamrelo_expect_line() {  # REPORT LINE WHAT
  grep -qxF -- "$2" "$1" || tamrelo_fail "$3: no line '$2' in what the program showed:
$(cat "$1")"
}
