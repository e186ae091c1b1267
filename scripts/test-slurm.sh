#!/usr/bin/env bash
# Runs the workflow's small test study through workflow/profiles/slurm on a
# one-node SLURM cluster brought up on this machine for the purpose, and
# checks that its results are the same files as those of a run on one
# machine, and that every job was given its threads and memory.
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
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
MpiDefault=none
MailProg=/bin/true
ReturnToService=2
$node State=UNKNOWN
PartitionName=relieftest Nodes=ALL Default=YES MaxTime=INFINITE State=UP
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

run_started=$SECONDS
# The test cluster's own partition, whatever the profile names for a site.
"${snakemake[@]}" --directory "$tmp/cluster" --configfile "$tmp/cluster/config.yaml" \
  --profile "$repo/workflow/profiles/slurm" --default-resources "slurm_partition='relieftest'" "slurm_account=''" \
  >"$tmp/log/cluster.log" 2>&1 || { cat "$tmp/log/cluster.log"; fail "the run through the profile failed"; }
echo "test-slurm: the workflow ran through the profile in $((SECONDS - run_started)) s"

diff -r -x .snakemake_timestamp "$tmp/local/results" "$tmp/cluster/results" ||
  fail "the cluster's results differ from the local run's"

# Every relief job went to sbatch with the threads and memory Snakemake gave it.
planned=$(awk '/^rule relief:/ { job = 1 } job && /jobid:/ { id = $2 }
  job && /threads:/ { threads = $2 }
  job && /resources:/ { match($0, /mem_mib=[0-9]+/); print id, threads, substr($0, RSTART + 8, RLENGTH - 8); job = 0 }' \
  "$tmp/log/cluster.log" | sort)
given=$(scontrol --oneliner show job | awk '{
    for (i = 1; i <= NF; i++) { split($i, f, "="); v[f[1]] = substr($i, length(f[1]) + 2) }
    if (v["JobName"] ~ /^relief\.relief\./) { sub(/^relief\.relief\./, "", v["JobName"]); sub(/M$/, "", v["MinMemoryNode"])
      print v["JobName"], v["NumCPUs"], v["MinMemoryNode"] }
  }' | sort)
[[ -n $planned && $planned == "$given" ]] || fail "the jobs were given (id, CPUs, MiB)
$given
where Snakemake planned
$planned"
echo "test-slurm: $(wc -l <<<"$given") relief jobs, each with its threads and memory, gave the local run's results"
