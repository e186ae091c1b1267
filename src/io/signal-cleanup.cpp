#include "relief/io/signal-cleanup.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <vector>

namespace relief {

// A path that a handler may remove. Its state changes only by atomic
// exchanges, so that the owner and a handler, on any thread, never use the
// path at once: the owner writes it while the slot is being filled, and a
// handler reads it only after taking the slot from armed.
struct CleanupSlot {
  enum : int { kFree, kFilling, kArmed, kTaken };
  std::atomic<int> state{kFree};
  char* path = nullptr;  // owned; replaced when the slot is filled again
};

namespace {

static_assert(std::atomic<int>::is_always_lock_free, "a handler may only use lock-free atomics");

// Slots come in blocks that are never freed, chained as more are needed, so
// a handler can walk them while another thread adds one.
struct SlotBlock {
  CleanupSlot slots[64];
  std::atomic<SlotBlock*> next{nullptr};
};
static_assert(std::atomic<SlotBlock*>::is_always_lock_free);

SlotBlock first_block;

CleanupSlot* claimSlot() {
  for (SlotBlock* block = &first_block;;) {
    for (CleanupSlot& slot : block->slots) {
      int free = CleanupSlot::kFree;
      if (slot.state.compare_exchange_strong(free, CleanupSlot::kFilling)) return &slot;
    }
    SlotBlock* next = block->next.load();
    if (!next) {
      auto* fresh = new SlotBlock;
      if (block->next.compare_exchange_strong(next, fresh))
        next = fresh;
      else
        delete fresh;  // another thread chained one first; `next` is it
    }
    block = next;
  }
}

// Whether a handler has begun, or finished, removing the files.
enum : int { kNotYet, kRemoving, kRemoved };
std::atomic<int> removal{kNotYet};
static_assert(std::atomic<int>::is_always_lock_free);

// Async-signal-safe: atomics, unlink and raise only.
void removeAndDie(int signal) {
  int not_yet = kNotYet;
  if (removal.compare_exchange_strong(not_yet, kRemoving)) {
    for (SlotBlock* block = &first_block; block; block = block->next.load())
      for (CleanupSlot& slot : block->slots) {
        int armed = CleanupSlot::kArmed;
        if (slot.state.compare_exchange_strong(armed, CleanupSlot::kTaken)) unlink(slot.path);
      }
    removal.store(kRemoved);
  } else {
    // Another thread's handler is removing them: the process may end only
    // once it is done. On this thread every handled signal is blocked, so it
    // cannot be this one.
    while (removal.load() != kRemoved) {
    }
  }
  // The handler was reset to the default action on entry and the signal is
  // blocked until the handler returns; then it ends the process. A fault
  // (SIGSEGV, SIGBUS ...) recurs at its instruction and does the same.
  raise(signal);
}

// Every signal whose default action ends the process (some with a core
// dump); SIGKILL cannot be caught.
std::vector<int> endingSignals() {
  std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                              SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                              SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSYS};
#ifdef SIGSTKFLT
  signals.push_back(SIGSTKFLT);
#endif
#ifdef SIGPWR
  signals.push_back(SIGPWR);
#endif
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
  return signals;
}

}  // namespace

CleanupOnSignal::CleanupOnSignal(const std::string& path) : slot(claimSlot()) {
  delete[] slot->path;
  slot->path = new char[path.size() + 1];
  std::memcpy(slot->path, path.c_str(), path.size() + 1);
  slot->state.store(CleanupSlot::kArmed);
}

CleanupOnSignal::~CleanupOnSignal() {
  // A slot that a handler has taken stays taken: the process is ending.
  int armed = CleanupSlot::kArmed;
  slot->state.compare_exchange_strong(armed, CleanupSlot::kFree);
}

void removeTemporaryFilesOnSignals() {
  struct sigaction action {};
  action.sa_handler = removeAndDie;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  const std::vector<int> signals = endingSignals();
  for (const int signal : signals) sigaddset(&action.sa_mask, signal);
  for (const int signal : signals) {
    // A signal that is ignored stays so, and one that has a handler (a
    // sanitizer's, say) keeps it.
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) != 0) continue;
    const bool has_handler = (before.sa_flags & SA_SIGINFO) != 0 || before.sa_handler != SIG_DFL;
    if (!has_handler) sigaction(signal, &action, nullptr);
  }
}

}  // namespace relief
