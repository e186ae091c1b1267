#!/usr/bin/env bash
# Runs the workflow's small test study through workflow/profiles/slurm on a
# one-node SLURM cluster brought up on this machine for the purpose, which
# enforces each job's memory (jobacct_gather/linux with OverMemoryKill,
# checked every second) and a time limit (a job that asks for none gets a
# minute), naming the partition alone, and checks:
#   - the results are the same files as those of a run on one machine;
#   - every index and scan job was given its threads, memory and run time;
#   - a job that asks too little (its relief holds as much again as the job
#     asks for) is killed, one line names the file that tells why, and the
#     job is submitted again with twice the memory and passes.
#
#   scripts/test-slurm.sh [RELIEF]        (default: build/bin/relief)
#
# Everything the cluster needs lives in one temporary folder: munged with its
# own key, socket and log, and slurmctld and slurmd with a slurm.conf of
# their own, found by the clients through SLURM_CONF. The machine's own
# /etc/slurm and /etc/munge are not read or touched. Every daemon started
# here is stopped by its process id when the script ends, also when it
# fails or is interrupted. Made for root (slurmd starts jobs as their user).
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
[[ $(id -u) -eq 0 ]] || { echo "test-slurm: needs root (slurmd starts each job as its user)" >&2; exit 1; }
relief=$(realpath "${1:-$repo/build/bin/relief}")
[[ -x $relief ]] || { echo "test-slurm: no program $relief (build it first: make build)" >&2; exit 1; }
"$repo/scripts/install-deps.sh" slurm-wlm munge snakemake bowtie2-examples ragout-examples >&2

tmp=$(mktemp -d /tmp/relief-slurm.XXXXXX)
pids=()
started=$SECONDS

stop_cluster() {
  local status=$? pid
  set +e
  # Jobs left by a failed run end first, so that no job step outlives its slurmd.
  if [[ -n ${SLURM_CONF:-} ]] && ((${#pids[@]} == 3)); then
    scancel --user="$USER" 2>/dev/null
    for _ in $(seq 50); do [[ -z $(squeue --noheader 2>/dev/null) ]] && break; sleep 0.2; done
  fi
  # The daemons in the reverse order of their start: slurmd, slurmctld, munged.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill -TERM "$pid" 2>/dev/null || continue
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  if ((status != 0)); then
    echo "test-slurm: failed; the cluster's logs:" >&2
    tail -n 20 "$tmp"/log/*.log >&2
  fi
  rm -rf "$tmp"
  exit "$status"
}
trap stop_cluster EXIT
trap 'exit 130' INT TERM

fail() {
  echo "test-slurm: $*" >&2
  exit 1
}

export USER=${USER:-$(id -un)}
mkdir -p "$tmp"/{munge,state,spool,log}
chmod 755 "$tmp" "$tmp/munge"

# munged: its own key and socket.
head -c 1024 /dev/urandom >"$tmp/munge/key"
chmod 600 "$tmp/munge/key"
socket=$tmp/munge/socket
munged --foreground --socket="$socket" --key-file="$tmp/munge/key" --pid-file="$tmp/munge/pid" \
  --seed-file="$tmp/munge/seed" --log-file="$tmp/log/munged.log" 2>"$tmp/log/munged.out" &
pids+=($!)
for _ in $(seq 50); do [[ -S $socket ]] && break; sleep 0.1; done
[[ -S $socket ]] || fail "munged did not start: $(cat "$tmp/log/munged.out")"

# Two free ports for the controller and the node daemon.
read -r controller_port node_port < <(/usr/bin/python3 -c '
import socket
found = [socket.socket() for _ in range(2)]
for s in found:
    s.bind(("127.0.0.1", 0))
print(*[s.getsockname()[1] for s in found])')

# This machine as the one node, with its CPUs and memory as slurmd finds them.
node=$(slurmd -C | head -1)
host=$(hostname)
cat >"$tmp/slurm.conf" <<EOF
ClusterName=relieftest
SlurmctldHost=$host
SlurmctldPort=$controller_port
SlurmdPort=$node_port
SlurmUser=$USER
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$socket
StateSaveLocation=$tmp/state
SlurmdSpoolDir=$tmp/spool
SlurmctldPidFile=$tmp/slurmctld.pid
SlurmdPidFile=$tmp/slurmd.pid
SlurmctldLogFile=$tmp/log/slurmctld.log
SlurmdLogFile=$tmp/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SelectType=select/cons_tres
SelectTypeParameters=CR_Core_Memory
JobAcctGatherType=jobacct_gather/linux
JobAcctGatherParams=OverMemoryKill
JobAcctGatherFrequency=task=1
AccountingStorageType=accounting_storage/none
MpiDefault=none
MailProg=/bin/true
ReturnToService=2
$node State=UNKNOWN
PartitionName=relieftest Nodes=ALL Default=YES DefaultTime=1 MaxTime=120 State=UP
EOF
export SLURM_CONF=$tmp/slurm.conf
# They log to their files; what they print besides goes to .out files.
slurmctld -D -i -f "$SLURM_CONF" >"$tmp/log/slurmctld.out" 2>&1 &
pids+=($!)
slurmd -D -f "$SLURM_CONF" >"$tmp/log/slurmd.out" 2>&1 &
pids+=($!)
for _ in $(seq 120); do
  [[ $(sinfo --noheader --format=%t 2>/dev/null) == idle ]] && break
  sleep 0.25
done
[[ $(sinfo --noheader --format=%t 2>/dev/null) == idle ]] ||
  fail "the node did not come up: $(tail -n 5 "$tmp"/log/slurm*.out)"
echo "test-slurm: a one-node cluster ($host) is up after $((SECONDS - started)) s"

snakemake=(/usr/bin/python3 -m snakemake -s "$repo/workflow/Snakefile")
for where in local cluster; do
  "$repo/tests/workflow/small-study.sh" "$tmp/$where" "$relief"
done
"${snakemake[@]}" --directory "$tmp/local" --configfile "$tmp/local/config.yaml" --cores 2 \
  >"$tmp/log/local.log" 2>&1 || { cat "$tmp/log/local.log"; fail "the local run failed"; }

# The memory (mem_mb) that the planned scan jobs of MG1655_operons's targets
# ask for.
asked_by_operons() {
  awk '/^rule scan:/ { job = 1 } job && /wildcards: reference=MG1655_operons,/ { mine = 1 }
    job && /resources:/ { if (mine) { match($0, /mem_mb=[0-9]+/); print substr($0, RSTART + 7, RLENGTH - 7) }
                          job = mine = 0 }' "$@"
}
# That scan runs relief beside as much memory again as its first submission
# asks for, held for two seconds of SLURM's checks.
first_ask=$("${snakemake[@]}" --directory "$tmp/cluster" --configfile "$tmp/cluster/config.yaml" --cores 2 -n 2>&1 |
  asked_by_operons)
[[ $first_ask =~ ^[0-9]+$ ]] || fail "the dry run plans no one scan of MG1655_operons: $first_ask"
cat >"$tmp/greedy-relief" <<EOF
#!/usr/bin/env bash
case "\$*" in
  *batches/MG1655_operons/*) exec /usr/bin/python3 -c 'import subprocess, sys, time
held = b"x" * ($first_ask * 1000000)
time.sleep(2)
sys.exit(subprocess.call(sys.argv[1:]))' "$relief" "\$@" ;;
  *) exec "$relief" "\$@" ;;
esac
EOF
chmod +x "$tmp/greedy-relief"
echo "relief: $tmp/greedy-relief" >>"$tmp/cluster/config.yaml"

run_started=$SECONDS
# The test cluster's own partition, and no account: the cluster's default.
"${snakemake[@]}" --directory "$tmp/cluster" --configfile "$tmp/cluster/config.yaml" \
  --profile "$repo/workflow/profiles/slurm" --default-resources slurm_partition=relieftest \
  >"$tmp/log/cluster.log" 2>&1 || { cat "$tmp/log/cluster.log"; fail "the run through the profile failed"; }
echo "test-slurm: the workflow ran through the profile in $((SECONDS - run_started)) s"

# The settings' record names the relief program, which differs.
diff -r -x .snakemake_timestamp -x relief-settings.txt "$tmp/local/results" "$tmp/cluster/results" ||
  fail "the cluster's results differ from the local run's"

# Every submission of an index or scan job went to sbatch with the threads,
# memory and run time Snakemake gave it: (SLURM job, CPUs, MiB, minutes).
planned=$(awk '/^(local)?rule [a-z_]+:/ { job = $1 == "rule" && ($2 == "scan:" || $2 == "index:"); threads = 1 }
  job && /threads:/ { threads = $2 }
  job && /resources:/ { match($0, /mem_mib=[0-9]+/); memory = substr($0, RSTART + 8, RLENGTH - 8)
                        match($0, /runtime=[0-9]+/); minutes = substr($0, RSTART + 8, RLENGTH - 8) }
  job && /^Submitted job .* external jobid/ { gsub(/[^0-9]/, "", $NF); print $NF, threads, memory, minutes }' \
  "$tmp/log/cluster.log" | sort -n)
given=$(scontrol --oneliner show job | awk '{
    for (i = 1; i <= NF; i++) { split($i, f, "="); v[f[1]] = substr($i, length(f[1]) + 2) }
    if (v["JobName"] ~ /^relief\.(scan|index)\./) { sub(/M$/, "", v["MinMemoryNode"]); split(v["TimeLimit"], t, ":")
      print v["JobId"], v["NumCPUs"], v["MinMemoryNode"], t[1] * 60 + t[2] }
  }' | sort -n)
[[ -n $planned && $planned == "$given" ]] || fail "the index and scan jobs were given (SLURM job, CPUs, MiB, minutes)
$given
where Snakemake planned
$planned"

# The greedy job: killed once, told of in one line naming the file that
# says why, submitted again with twice the memory, and passed.
killed=$(grep '^status.py: SLURM job ' "$tmp/log/cluster.log" || true)
[[ $killed =~ ^status.py:\ SLURM\ job\ [0-9]+\ ended\ FAILED:\ .*\ see\ (logs/slurm/scan\.[0-9]+\.[0-9]+\.log)$ ]] ||
  fail "no one line tells of the killed job: $killed"
grep -q 'exceeded memory limit' "$tmp/cluster/${BASH_REMATCH[1]}" ||
  fail "${BASH_REMATCH[1]} does not say why the job was killed"
asked=$(asked_by_operons "$tmp/log/cluster.log" | paste -sd' ')
[[ $asked == "$first_ask $((2 * first_ask))" ]] ||
  fail "the greedy job asked for $asked MB, where $first_ask and then twice as much are due"
echo "test-slurm: $(wc -l <<<"$given") index and scan jobs, each with its threads, memory and time, gave the local" \
  "run's results; the greedy one was killed, told of, and passed with twice the memory"
