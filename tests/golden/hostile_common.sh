# shellcheck shell=bash
# shellcheck disable=SC2154 # replay and workdir come from the sourcing script
# hostile_common.sh -- sourced by hostile_outputs.sh and hostile_endings.sh,
# after they have set replay and workdir: a fresh work folder with every kind
# of path, its listing, the ways to run the replay and the checks of a case,
# and the reference run's pictures. TMPDIR is a folder of the test's own,
# which every case leaves empty.

rm -rf "$workdir"
mkdir -p "$workdir/run" "$workdir/logs" "$workdir/reference" "$workdir/tmp"
cd "$workdir/run" || exit 1
# The replay's temporary folder: every case leaves it empty.
export TMPDIR=$workdir/tmp

failures=0
# The command that runs the replay as another user, when not empty
# (hostile_outputs.sh's refusals by permission, as root).
as_user=()

# A replay of a case still running when the script ends early goes with it;
# pid is emptied once it has been waited for.
pid=""
stop_leftovers() {
  [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
}
trap stop_leftovers EXIT
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# tmp_unchanged NAME: the replay's temporary folder is still empty.
tmp_unchanged() {
  [ -z "$(ls -A "$TMPDIR")" ] || fail "$1: left in TMPDIR: $(ls -A "$TMPDIR")"
}

# The work folder: a fresh set of every kind of path for each case.
setup() {
  find . -mindepth 1 -delete
  mkdir dir
  mkfifo fifo
  perl -MSocket -e 'socket(my $s, PF_UNIX, SOCK_STREAM, 0) or die "$!\n"; bind($s, pack_sockaddr_un("sock")) or die "$!\n"'
  printf 'old picture\n' >old.png
  ln -s old.png link.png
  printf 'old animation\n' >old.gif
  ln -s old.gif link.gif
  ln -s fresh.png dangling.png
  ln -s fifo to-fifo.png
  ln -s /dev/full to-full.png
  ln -s dir/missing/x.png to-missing.png
  mkdir locked
  chmod 555 locked
  printf 'read only\n' >readonly.png
  chmod 444 readonly.png
  # The runs as another user: every entry theirs, as in a folder of their own.
  [ ${#as_user[@]} = 0 ] || chown -hR "$(id -u nobody):$(id -g nobody)" .
}

# Every entry of the work folder but the names given, the folder itself
# included: a file made and removed again still changes its time. A regular
# file's line ends with its SHA-256, all of them from one sha256sum.
listing() {
  local skip=" $* " entry path
  local -A sums=()
  while IFS= read -r -d '' entry; do
    sums[${entry#*  }]=${entry%%  *}
  done < <(find . -type f -exec sha256sum -z {} +)
  find . -printf '%p\t%y\t%m\t%s\t%l\t%T@\n' | sort | while IFS= read -r entry; do
    path=${entry%%$'\t'*}
    case $skip in *" $path "*) continue ;; esac
    case ${entry#*$'\t'} in
      f$'\t'*) printf '%s\t%s\n' "$entry" "${sums[$path]}" ;;
      *) printf '%s\n' "$entry" ;;
    esac
  done
}

# run_replay NAME OUT [options...]: runs the replay in the work folder, stdout
# to the log (OUT file), /dev/full (full) or a pipe whose reader is gone, with
# SIGPIPE ignored (closed) or at its default action (pipe); stderr to the log.
# Sets status.
run_replay() {
  local name=$1 out=$2 log=$workdir/logs/$1
  shift 2
  status=0
  case $out in
    file) timeout 30 "${as_user[@]}" env -u DISPLAY "$replay" "$@" </dev/null >"$log.out" 2>"$log.err" || status=$? ;;
    full) timeout 30 env -u DISPLAY "$replay" "$@" </dev/null >/dev/full 2>"$log.err" || status=$? ;;
    closed | pipe)
      # The FIFO is opened by a reader and a writer, then the reader goes:
      # every write is EPIPE from the first, with no race against a reader.
      rm -f "$workdir/pipe"
      mkfifo "$workdir/pipe"
      (
        trap '' PIPE
        pipe_action=--ignore-signal=PIPE
        [ "$out" = closed ] || pipe_action=--default-signal=PIPE
        # shellcheck disable=SC2094 # both ends of the FIFO, on purpose
        exec 4<>"$workdir/pipe" 5>"$workdir/pipe" 4<&-
        exec timeout 30 env "$pipe_action" -u DISPLAY "$replay" "$@" </dev/null >&5 5>&- 2>"$log.err"
      ) || status=$?
      ;;
  esac
}

# refused NAME OUT STATUS MESSAGE [options...]: the run ends with STATUS and
# the one line "vantor-replay: MESSAGE", and the work folder is as it was.
# A run that failed on standard output had frames run and its GIF's new file
# made and removed: only the folder's own time may differ.
refused() {
  local name=$1 out=$2 want=$3 message=$4 before after skip=""
  shift 4
  [ "$out" = file ] || skip=.
  setup
  before=$(listing $skip)
  run_replay "$name" "$out" "$@"
  after=$(listing $skip)
  [ "$status" = "$want" ] || fail "$name: status $status, expected $want"
  [ "$(cat "$workdir/logs/$name.err")" = "vantor-replay: $message" ] ||
    fail "$name: stderr was '$(head -c 300 "$workdir/logs/$name.err")', expected 'vantor-replay: $message'"
  [ "$out" != file ] || [ ! -s "$workdir/logs/$name.out" ] || fail "$name: stdout is not empty"
  [ "$before" = "$after" ] || fail "$name: the work folder changed:"$'\n'"$(diff <(echo "$before") <(echo "$after"))"
  { [ -c /dev/full ] && [ -c /dev/null ]; } || fail "$name: /dev/full or /dev/null is no longer a device"
  tmp_unchanged "$name"
}

# written NAME FILE REFERENCE [options...]: the run ends with 0 and FILE
# holds the reference run's picture REFERENCE; every other entry but FILE's
# folder is as it was. The caller checks the links.
written() {
  local name=$1 file=$2 reference=$workdir/reference/$3 before after
  shift 3
  setup
  before=$(listing . "./$file")
  run_replay "$name" file "$@"
  after=$(listing . "./$file")
  [ "$status" = 0 ] || fail "$name: status $status: $(head -c 300 "$workdir/logs/$name.err")"
  [ ! -s "$workdir/logs/$name.err" ] || fail "$name: stderr: $(head -c 300 "$workdir/logs/$name.err")"
  cmp -s "$file" "$reference" || fail "$name: $file is not the reference's $(basename "$reference")"
  [ "$before" = "$after" ] || fail "$name: entries besides $file changed:"$'\n'"$(diff <(echo "$before") <(echo "$after"))"
  tmp_unchanged "$name"
}

shot=(--frames 3 --key 0:1)
# shellcheck disable=SC2034 # for the sourcing scripts
gif=(--frames 3 --key 0:1 --scale 0.1)
# shellcheck disable=SC2034
not_regular="not a regular file"

# The pictures a good run writes into a plain new file.
(cd "$workdir/reference" && timeout 30 env -u DISPLAY "$replay" "${shot[@]}" --snapshot 2:shot.png \
  --gif 1-3:anim.gif --scale 0.1 </dev/null >/dev/null) || {
  echo "FAIL: the reference run failed"
  exit 1
}

# start_run NAME [options...]: the replay in the background in the work
# folder, every signal at its default action whatever this shell ignores;
# sets pid. stdout and stderr go to the logs.
start_run() {
  local name=$1
  shift
  env --default-signal -u DISPLAY "$replay" "$@" </dev/null >"$workdir/logs/$name.out" 2>"$workdir/logs/$name.err" &
  # shellcheck disable=SC2034 # the caller waits for it
  pid=$!
}

# holds_output PID: the process has a file in the work folder open: a
# picture on its way, with a name or none yet.
holds_output() {
  local fd
  for fd in "/proc/$1/fd/"*; do
    case $(readlink "$fd" 2>/dev/null) in "$PWD"/*) return 0 ;; esac
  done
  return 1
}

# until_output NAME PID: waits up to 30 s for the replay to be in its frames.
until_output() {
  local tries
  for ((tries = 0; tries < 600; tries++)); do
    holds_output "$2" && return 0
    sleep 0.05
  done
  fail "$1: the replay never opened its picture"
}

# end_of NAME PID: waits up to 30 s for the replay to end and sets status
# (KILL and a failure after that).
end_of() {
  local name=$1 tries
  for ((tries = 0; tries < 600; tries++)); do
    # Gone, or a zombie until this shell reaps it.
    case $(cut -d' ' -f3 "/proc/$2/stat" 2>/dev/null || echo gone) in Z | gone) break ;; esac
    sleep 0.05
  done
  if [ "$tries" = 600 ]; then
    fail "$name: the replay did not end within 30 s"
    kill -KILL "$2"
  fi
  status=0
  { wait "$2" || status=$?; } 2>/dev/null
  pid=""
}
