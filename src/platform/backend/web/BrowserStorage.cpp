// The data directory in the browser, on IDBFS.
#include "platform/backend/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/core/Log.h"

// The page's side. The file system calls the storage layer makes are watched at their JavaScript
// entry points (rename is how every save lands; unlink and a written file's close are the rest), so
// no code above the backend needs to know that the browser must be told to keep its files.
// clang-format off
EM_JS(void, snail_storage_mount, (const char* dir), {
  var path = UTF8ToString(dir);
  var state = Module.snailStorage = {dir: path, ready: false, error: "", dirty: false, syncing: false,
                                     retryAt: 0, failures: [], syncs: 0};
  var inside = function(p) { return typeof p === "string" && (p === path || p.startsWith(path + "/")); };
  var rename = FS.rename, unlink = FS.unlink, close = FS.close;
  FS.rename = function(a, b) { var r = rename(a, b); if (inside(b)) state.dirty = true; return r; };
  FS.unlink = function(p) { var r = unlink(p); if (inside(p)) state.dirty = true; return r; };
  FS.close = function(s) {
    var written = s && (s.flags & 3) !== 0 && inside(s.path);
    var r = close(s);
    if (written) state.dirty = true;
    return r;
  };
  try { FS.mkdirTree(path); } catch (e) {}
  try {
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    state.error = "cannot mount the browser's storage: " + e;
    state.ready = true;
    return;
  }
  FS.syncfs(true, function(err) {
    if (err) state.error = "cannot read the browser's storage: " + err;
    state.dirty = false;
    state.ready = true;
  });
});

EM_JS(int, snail_storage_ready, (), { return Module.snailStorage && Module.snailStorage.ready ? 1 : 0; });

EM_JS(char*, snail_storage_take_error, (int initial), {
  var state = Module.snailStorage;
  if (!state) return 0;
  var text = initial ? state.error : state.failures.shift();
  if (!text) return 0;
  if (initial) state.error = "";
  return stringToNewUTF8(text);
});

EM_JS(void, snail_storage_poll, (double now, double retry), {
  var state = Module.snailStorage;
  if (!state || !state.ready || !state.dirty || state.syncing || now < state.retryAt) return;
  state.dirty = false;
  state.syncing = true;
  FS.syncfs(false, function(err) {
    state.syncing = false;
    if (err) {
      state.dirty = true;
      state.retryAt = now + retry;
      state.failures.push(String(err));
    } else {
      state.syncs++;
    }
  });
});

EM_JS(int, snail_storage_syncs, (), { return Module.snailStorage ? Module.snailStorage.syncs : 0; });
// clang-format on

namespace snail {

namespace {
std::string Take(int initial) {
  char* text = snail_storage_take_error(initial);
  if (!text) return {};
  std::string copy(text);
  std::free(text);
  return copy;
}
}  // namespace

void BrowserStorage::Mount(const std::filesystem::path& dir) { snail_storage_mount(dir.c_str()); }

bool BrowserStorage::ready() { return snail_storage_ready() != 0; }

std::string BrowserStorage::errorText() { return Take(1); }

void BrowserStorage::Poll(double now) {
  snail_storage_poll(now, kRetrySeconds);
  for (std::string failure = Take(0); !failure.empty(); failure = Take(0))
    Log::Error("Saving to the browser's storage failed (" + failure + "); trying again in " +
               std::to_string(static_cast<int>(kRetrySeconds)) + " s");
}

int BrowserStorage::syncsDone() { return snail_storage_syncs(); }

}  // namespace snail
